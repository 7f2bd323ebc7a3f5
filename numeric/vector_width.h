#pragma once
// The vector instructions of this processor, for the loops the engines compile three times
// (512-bit, 256-bit and the 128-bit ones every x86-64 has) and choose between at run time.
// The choice is made once for the run, so every result has the same bits all along. The
// choice is an ordinary call, not the loader's indirect functions, which the thread
// sanitizer cannot run.

namespace vorlix {

enum class VectorWidth { Baseline, Avx2, Avx512 };

VectorWidth ProcessorVectorWidth();

}  // namespace vorlix

// Defines name(params) running body(args) compiled for each width: in a source file's
// anonymous namespace, with body an inline function whose loops are written to vectorise.
#define VORLIX_FOR_EACH_VECTOR_WIDTH(name, body, params, args)                      \
  __attribute__((target("arch=x86-64-v4"))) void name##Avx512 params { body args; } \
  __attribute__((target("arch=x86-64-v3"))) void name##Avx2 params { body args; }   \
  void name##Baseline params { body args; }                                         \
  void name params {                                                                \
    switch (::vorlix::ProcessorVectorWidth()) {                                     \
      case ::vorlix::VectorWidth::Avx512:                                           \
        name##Avx512 args;                                                          \
        return;                                                                     \
      case ::vorlix::VectorWidth::Avx2:                                             \
        name##Avx2 args;                                                            \
        return;                                                                     \
      case ::vorlix::VectorWidth::Baseline:                                         \
        name##Baseline args;                                                        \
        return;                                                                     \
    }                                                                               \
  }

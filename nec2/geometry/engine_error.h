#pragma once
// The NEC-2 engine's error record. A failing engine function fills it just before it
// returns a negative value; the driver turns it into memo lines. Each calculation context
// owns one (its structure and its Sommerfeld evaluator fill the record of the context they
// belong to), so two engines never share it. It is never cleared: it is meaningful only
// right after a failure.
namespace vorlix {

// "No value" in any field of the record.
inline constexpr int engine_error_none = -999;

struct EngineErrorRecord {
  int group = 0;      // first message text, or a writer's class number
  int code = 0;       // second, specific message text, or a number the message shows
  int parameter = 0;  // the number the message shows (tag, segment, card, count)
  int extra = 0;      // stage number of the writer, or a count a code's reason names

  friend bool operator==(const EngineErrorRecord&, const EngineErrorRecord&) = default;
};

// Fills all four fields at once, so no field keeps a value of an older failure.
inline void set_engine_error(EngineErrorRecord& record, int group, int code, int parameter, int extra) {
  record = {group, code, parameter, extra};
}

}  // namespace vorlix

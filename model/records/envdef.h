#pragma once
// ENVDEF: the model's environment block (ground, ground media, radial screen, reference
// impedance, wire material, kernel choice). Its memory layout is the 544-byte block of
// the ".vxq" header, stored byte for byte, so the layout is pinned below. The field
// names in the settings file are the member names (`Dieleciric` included).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vorlix {

static_assert(std::endian::native == std::endian::little, "the .vxq environment block is a little-endian image");

inline constexpr int kGroundMediaCapacity = 15;

// Ground type: index of the main window's "Ground" choice.
namespace GroundType {
inline constexpr std::int32_t FreeSpace = 0;  // "Free space"
inline constexpr std::int32_t Perfect = 1;    // "Perfect"
inline constexpr std::int32_t Mininec = 2;    // "Mininec"
inline constexpr std::int32_t RealFast = 3;   // "Real fast"
inline constexpr std::int32_t RealSN = 4;     // "Real S/N"
}  // namespace GroundType

// Kernel flag values (the NEC-2 EK card).
inline constexpr std::int32_t kThinWireKernel = -1;
inline constexpr std::int32_t kExtendedKernel = 0;

// One ground medium (zone) of a real ground.
struct GroundMedium {
  double Dieleciric = 0.0;    // relative permittivity
  double Conductivity = 0.0;  // S/m
  double Coord = 0.0;         // m: zone boundary coordinate (X, or radius with a radial screen)
  double Height = 0.0;        // m: height of the medium's surface
};

// The medium of a new or reset model.
inline constexpr GroundMedium kNewModelGround{13.0, 0.005, 0.0, 0.0};

struct ENVDEF {
  std::int32_t GroundType = 0;  // GroundType index; the engines read >= 2 as real ground
  std::uint8_t Padding1[4] = {};
  double AntHeight = 0.0;        // m added to every z of the antenna
  std::int32_t MediaMax = 0;     // ground media in use, 1..15
  std::int32_t MediaType = 0;    // non-zero: radial ground screen present
  std::int32_t RadialCount = 0;  // radials of the screen
  std::uint8_t Padding2[4] = {};
  double RadialRadius = 0.0;  // m, radius of the radial wires
  std::array<GroundMedium, kGroundMediaCapacity> Media = {};
  std::int32_t FrontBackRanges = 0;  // degrees: azimuth range low 16 bits, vertical high 16 bits
  float Z0R = 0.0f;                  // ohm, SWR reference resistance
  float Z0jX = 0.0f;                 // ohm, SWR reference reactance
  std::int32_t Material = 0;         // wire material index (0 "No loss" .. 8 user material)
  std::int32_t KernelFlag = 0;       // kThinWireKernel or kExtendedKernel
  std::int32_t Reserved = 0;         // stored with the block, read by nothing
};

static_assert(std::is_standard_layout_v<ENVDEF> && std::is_trivially_copyable_v<ENVDEF>);
static_assert(sizeof(GroundMedium) == 32);
static_assert(sizeof(ENVDEF) == 544);
static_assert(offsetof(ENVDEF, GroundType) == 0);
static_assert(offsetof(ENVDEF, AntHeight) == 8);
static_assert(offsetof(ENVDEF, MediaMax) == 16);
static_assert(offsetof(ENVDEF, MediaType) == 20);
static_assert(offsetof(ENVDEF, RadialCount) == 24);
static_assert(offsetof(ENVDEF, RadialRadius) == 32);
static_assert(offsetof(ENVDEF, Media) == 40);
static_assert(offsetof(ENVDEF, FrontBackRanges) == 520);
static_assert(offsetof(ENVDEF, Z0R) == 524);
static_assert(offsetof(ENVDEF, Z0jX) == 528);
static_assert(offsetof(ENVDEF, Material) == 532);
static_assert(offsetof(ENVDEF, KernelFlag) == 536);
static_assert(offsetof(ENVDEF, Reserved) == 540);

// The packed front/back word: azimuth range in the low 16 bits, vertical in the high.
constexpr std::int32_t PackFrontBackRanges(int azimuthDegrees, int verticalDegrees) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(verticalDegrees) & 0xFFFFu) << 16 |
                                   (static_cast<std::uint32_t>(azimuthDegrees) & 0xFFFFu));
}
constexpr int FrontBackAzimuthRange(std::int32_t packed) { return static_cast<int>(packed & 0xFFFF); }
constexpr int FrontBackVerticalRange(std::int32_t packed) {
  return static_cast<int>((static_cast<std::uint32_t>(packed) >> 16) & 0xFFFFu);
}

}  // namespace vorlix

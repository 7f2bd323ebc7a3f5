#pragma once
// The program's own model file (".vxq"): a version word, an 824-byte header with the
// name, the list counts, the frequency and the environment block, then 104-byte card
// records in a fixed order (stack record, wires and sources in the order the header's
// order word gives, taper-set records, loads with their value tables, the second
// two-port list, lines and networks, the segmentation record) and the comment.
// All numbers little-endian. Files are exchanged between users, so the layout is exact.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/files/model_file_names.h"
#include "model/records/antdef.h"

namespace vorlix {

inline constexpr int kVxqHeaderSize = 824;
inline constexpr int kVxqCommentCapacity = 1024;  // bytes of comment a file holds at most
inline constexpr std::int32_t kVxqVersion = 0;
inline constexpr std::int32_t kVxqElementsFirst = 1;  // order word: wires, then sources
inline constexpr std::int32_t kVxqSourcesFirst = 2;   // order word: sources, then wires

// The file image of the model. orderWord kVxqSourcesFirst puts the sources before the
// wires; any other value writes kVxqElementsFirst. The comment is cut to 1024 bytes.
std::string ModelFileBytes(const ANTDEF& model, std::string_view comment, std::int32_t orderWord);

// Writes the file through a temporary file beside it, so a failed save leaves the old
// file as it was. An order word other than 1 or 2 is refused.
ModelFileResult SaveModelFile(const ANTDEF& model, const std::string& path, std::string_view comment,
                              std::int32_t orderWord);

// Reads a file image into the model and the comment. The caller resets the model first;
// the image is read into a copy of it, every count and index checked against the
// model's capacities, and only a completely read image replaces model and comment.
// Afterwards the tapered wires are segmented, the positions re-derived and the whole
// model segmented again, except a model imported from a deck: the image marks it (a header
// word that older files hold as 0), and its segment counts stay the deck's. fileName names
// the file in the failure message.
ModelFileResult ReadModelFileBytes(ANTDEF& model, std::string_view bytes, std::string& comment,
                                   std::string_view fileName);

// Reads the file at path with ReadModelFileBytes.
ModelFileResult LoadModelFile(ANTDEF& model, const std::string& path, std::string& comment);

}  // namespace vorlix

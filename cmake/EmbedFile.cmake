# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -P EmbedFile.cmake
# Writes a C++ source that defines the bytes of INPUT as
# orbilane::embedded::<SYMBOL> and their count as <SYMBOL>_size.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Generated at build time from ${name}; do not edit.
#include <cstddef>
#include <cstdint>

namespace orbilane::embedded {

extern const std::uint8_t ${SYMBOL}[] = {
    ${bytes}};
extern const std::size_t ${SYMBOL}_size = sizeof(${SYMBOL});

}  // namespace orbilane::embedded
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")

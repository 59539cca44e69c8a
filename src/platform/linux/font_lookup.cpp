#include "platform/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <fstream>
#include <memory>
#include <mutex>

namespace orbilane {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

std::string pattern_string(const FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) {
    return {};
  }
  return reinterpret_cast<const char*>(value);
}

bool covers(const FcPattern* pattern, std::u32string_view characters) {
  if (characters.empty()) return true;
  FcCharSet* charset = nullptr;  // owned by the pattern
  if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  for (const char32_t c : characters) {
    if (!FcCharSetHasChar(charset, static_cast<FcChar32>(c))) return false;
  }
  return true;
}

class FontconfigLookup final : public FontLookup {
 public:
  std::optional<std::string> find_font_file(const FontRequest& request) override {
    // fontconfig's configuration is process-wide and not documented as safe
    // for concurrent use, so lookups take turns.
    const std::lock_guard lock(mutex_);
    FcConfig* config = FcConfigGetCurrent();  // loads the configuration on first use
    if (config == nullptr) return std::nullopt;

    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                        request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    if (!request.must_cover.empty()) {
      FcCharSet* wanted = FcCharSetCreate();
      for (const char32_t c : request.must_cover) FcCharSetAddChar(wanted, c);
      FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted);
      FcCharSetDestroy(wanted);  // the pattern keeps its own reference
    }
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    if (!match || result != FcResultMatch) return std::nullopt;

    // fontconfig always answers with some font; keep it only when it is what
    // was asked for.
    if (request.exact_family && pattern_string(match.get(), FC_FAMILY) != request.family) {
      return std::nullopt;
    }
    if (!covers(match.get(), request.must_cover)) return std::nullopt;
    if (request.bold) {
      int weight = 0;
      if (FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) != FcResultMatch ||
          weight < FC_WEIGHT_DEMIBOLD) {
        return std::nullopt;
      }
    }
    std::string file = pattern_string(match.get(), FC_FILE);
    if (file.empty()) return std::nullopt;
    return file;
  }

  // In one read of the whole size: a stream iterator takes the bytes one at
  // a time, some 40 ms for the 3 MB symbols font.
  std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) override {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
  }

 private:
  std::mutex mutex_;
};

}  // namespace

FontLookup& system_font_lookup() {
  static FontconfigLookup lookup;
  return lookup;
}

}  // namespace orbilane

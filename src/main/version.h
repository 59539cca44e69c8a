// Build constants shared by the shell, the exports and the updater.
#pragma once

#include <string_view>

namespace orbilane {

inline constexpr std::string_view CURRENT_VERSION = "1.0.2";
inline constexpr std::string_view SITE_HOST = "orbilane.app";
inline constexpr std::string_view SITE_URL = "https://orbilane.app";
inline constexpr std::string_view RELEASE_API_HOST = "api.github.com";
inline constexpr std::string_view MAKER_SITE_HOST = "orbilane.app";
inline constexpr std::string_view MAKER_SITE_URL = "https://orbilane.app";
inline constexpr std::string_view DEVELOPER_NAME = "The Orbilane developers";

}  // namespace orbilane

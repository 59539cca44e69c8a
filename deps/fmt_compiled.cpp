// fmt's compiled part, built once. Debian ships fmt only as a shared library,
// and a shared library costs every start of the print modes a little time, so
// fmt is compiled in. Doing that in header-only mode would compile fmt's
// whole implementation again in every file that formats (some six seconds
// each); instead every other file includes <fmt/format.h> as declarations
// and links against this one, as fmt's own build does.
#include <fmt/format-inl.h>

FMT_BEGIN_NAMESPACE
namespace detail {

template FMT_API auto dragonbox::to_decimal(float x) noexcept -> dragonbox::decimal_fp<float>;
template FMT_API auto dragonbox::to_decimal(double x) noexcept -> dragonbox::decimal_fp<double>;

template FMT_API locale_ref::locale_ref(const std::locale& loc);
template FMT_API auto locale_ref::get<std::locale>() const -> std::locale;

template FMT_API auto thousands_sep_impl(locale_ref) -> thousands_sep_result<char>;
template FMT_API auto decimal_point_impl(locale_ref) -> char;

}  // namespace detail
FMT_END_NAMESPACE

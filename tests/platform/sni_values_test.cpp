#include "platform/linux/sni_values.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace orbilane::sni {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

TEST(SniPixmap, RgbaBecomesArgbInNetworkOrderWithStraightAlpha) {
  const std::vector<std::uint8_t> rgba{
      0xFF, 0x00, 0x00, 0xFF,  // opaque red
      0x10, 0x20, 0x30, 0x80,  // half-transparent, not premultiplied
      0x00, 0x00, 0x00, 0x00,  // transparent
  };
  const Pixmap p = pixmap_of({3, 1, rgba});
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 1);
  EXPECT_THAT(p.argb, ElementsAre(0xFF, 0xFF, 0x00, 0x00, 0x80, 0x10, 0x20, 0x30, 0, 0, 0, 0));
}

TEST(SniPixmap, TooFewPixelsForTheSizeGiveNoImage) {
  const std::vector<std::uint8_t> rgba(4 * 3, 0xFF);
  EXPECT_EQ(pixmap_of({2, 2, rgba}), Pixmap{});
}

TEST(SniMenu, ItemsAndSeparatorsInMenuOrder) {
  std::vector<std::string> shape;
  for (const MenuEntry& entry : MENU_ENTRIES) {
    shape.push_back(entry.item ? std::to_string(menu_id_of(*entry.item)) : "-");
  }
  EXPECT_THAT(shape, ElementsAre("1", "2", "-", "4", "5", "6", "7", "-", "9"));
  EXPECT_EQ(menu_item_of(7), TrayMenuItem::launch_at_login);
  EXPECT_EQ(menu_item_of(9), TrayMenuItem::quit);
  EXPECT_EQ(menu_item_of(3), std::nullopt);
  EXPECT_TRUE(is_menu_id(0));
  EXPECT_FALSE(is_menu_id(10));
  EXPECT_FALSE(is_menu_id(-1));
}

TEST(SniMenu, PropertiesOfEachKindOfEntryAndTheirFilter) {
  MenuLabels labels;
  labels[static_cast<std::size_t>(TrayMenuItem::launch_at_login)] = "Launch at Login (Off)";
  EXPECT_THAT(menu_properties(MENU_ROOT, labels, {}),
              ElementsAre(Pair("children-display", MenuValue(std::string("submenu")))));
  EXPECT_THAT(menu_properties(7, labels, {}),
              ElementsAre(Pair("label", MenuValue(std::string("Launch at Login (Off)"))),
                          Pair("enabled", MenuValue(true)), Pair("visible", MenuValue(true))));
  EXPECT_THAT(menu_properties(8, labels, {}),
              ElementsAre(Pair("type", MenuValue(std::string("separator"))),
                          Pair("visible", MenuValue(true))));
  EXPECT_THAT(menu_properties(7, labels, {"visible", "icon-name"}),
              ElementsAre(Pair("visible", MenuValue(true))));
  EXPECT_THAT(menu_properties(42, labels, {}), IsEmpty());
}

TEST(SniBusLoop, PollWaitsForeverWithoutADeadlineAndRoundsUp) {
  struct Case {
    std::uint64_t deadline_us;
    std::uint64_t now_us;
    int expected_ms;
  };
  constexpr auto NONE = std::numeric_limits<std::uint64_t>::max();
  for (const Case c : {Case{NONE, 5, -1}, Case{1000, 2000, 0}, Case{2000, 2000, 0},
                       Case{2001, 2000, 1}, Case{3000, 2000, 1}, Case{3001, 2000, 2},
                       Case{NONE - 1, 0, std::numeric_limits<int>::max()}}) {
    EXPECT_EQ(poll_timeout_ms(c.deadline_us, c.now_us), c.expected_ms) << c.deadline_us;
  }
}

TEST(SniNames, ItemNameCarriesTheProcessId) {
  EXPECT_EQ(item_bus_name(4242), "org.kde.StatusNotifierItem-4242-1");
}

}  // namespace
}  // namespace orbilane::sni

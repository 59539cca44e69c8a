/*
 * Checks the plain values behind the tray icon and its menu, with no bus connection: pixel
 * conversion, the menu's ids and properties, the poll timeout and the bus name. The menu tests
 * share one table, MENU_ENTRIES, whose ids lead to items and to the properties reported for them.
 */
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
  // Alpha moves to the front and the colours stay as they are: 10 20 30 80 becomes 80 10 20 30.
  // Premultiplying would have given 80 08 10 18.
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
  // Three pixels, 12 bytes, where 2 by 2 needs 16. The result is the empty Pixmap, not a partly
  // filled one.
  const std::vector<std::uint8_t> rgba(4 * 3, 0xFF);
  EXPECT_EQ(pixmap_of({2, 2, rgba}), Pixmap{});
}

TEST(SniMenu, TickerLineThenItemsAndSeparatorsInMenuOrder) {
  std::vector<std::string> shape;
  for (const MenuEntry& entry : MENU_ENTRIES) {
    shape.push_back(entry.kind == EntryKind::ticker ? "ticker"
                    : entry.item                    ? std::to_string(menu_id_of(*entry.item))
                                                    : "-");
  }
  // Separators use up ids as well (8 is one), which is why the item numbers have gaps.
  EXPECT_THAT(shape, ElementsAre("ticker", "-", "1", "2", "-", "4", "5", "6", "7", "12", "-", "9"));
  EXPECT_EQ(menu_item_of(7), TrayMenuItem::launch_at_login);
  EXPECT_EQ(menu_item_of(9), TrayMenuItem::quit);
  EXPECT_EQ(menu_item_of(12), TrayMenuItem::pause_alerts);
  EXPECT_EQ(menu_item_of(3), std::nullopt);
  EXPECT_EQ(menu_item_of(TICKER_ENTRY_ID), std::nullopt);
  EXPECT_TRUE(is_menu_id(0));
  EXPECT_FALSE(is_menu_id(13));
  EXPECT_FALSE(is_menu_id(-1));
}

TEST(SniMenu, PropertiesOfEachKindOfEntryAndTheirFilter) {
  MenuContent content;
  content.labels[static_cast<std::size_t>(TrayMenuItem::launch_at_login)] = "Launch at Login";
  content.labels[static_cast<std::size_t>(TrayMenuItem::about)] = "About Orbilane...";
  // Labels and check marks are arrays indexed by the TrayMenuItem value, not by menu id.
  content.checked[static_cast<std::size_t>(TrayMenuItem::launch_at_login)] = true;
  content.ticker = "ticker (12 min left)";
  EXPECT_THAT(menu_properties(MENU_ROOT, content, {}),
              ElementsAre(Pair("children-display", MenuValue(std::string("submenu")))));
  EXPECT_THAT(menu_properties(TICKER_ENTRY_ID, content, {}),
              ElementsAre(Pair("label", MenuValue(std::string("ticker (12 min left)"))),
                          Pair("enabled", MenuValue(false)), Pair("visible", MenuValue(true))));
  EXPECT_THAT(menu_properties(6, content, {}),
              ElementsAre(Pair("label", MenuValue(std::string("About Orbilane..."))),
                          Pair("enabled", MenuValue(true)), Pair("visible", MenuValue(true))));
  EXPECT_THAT(menu_properties(7, content, {}),
              ElementsAre(Pair("label", MenuValue(std::string("Launch at Login"))),
                          Pair("enabled", MenuValue(true)),
                          Pair("toggle-type", MenuValue(std::string("checkmark"))),
                          Pair("toggle-state", MenuValue(std::int32_t{1})),
                          Pair("visible", MenuValue(true))));
  EXPECT_THAT(menu_properties(8, content, {}),
              ElementsAre(Pair("type", MenuValue(std::string("separator"))),
                          Pair("visible", MenuValue(true))));
  // An empty filter means all properties. Otherwise only the named ones are returned, and a name
  // the entry lacks, such as icon-name here, is left out without an error.
  EXPECT_THAT(menu_properties(7, content, {"visible", "icon-name"}),
              ElementsAre(Pair("visible", MenuValue(true))));
  // An id outside the menu gives an empty list, not a failure.
  EXPECT_THAT(menu_properties(42, content, {}), IsEmpty());
}

// The two functions split a request between them, each sorted and without repeats, so the answer
// is bounded by the menu's size for known ids however often a caller repeats one.
TEST(SniMenu, GroupRequestsNameEachIdOnce) {
  const std::vector<std::int32_t> repeated(100000, 7);
  EXPECT_THAT(known_ids_once(repeated), ElementsAre(7));
  EXPECT_THAT(known_ids_once({9, 42, 1, 9, 0, -5, 1}), ElementsAre(0, 1, 9));
  EXPECT_THAT(unknown_ids_once({42, 9, -5, 42, 77, -5}), ElementsAre(-5, 42, 77));
}

TEST(SniBusLoop, PollWaitsForeverWithoutADeadlineAndRoundsUp) {
  struct Case {
    std::uint64_t deadline_us;
    std::uint64_t now_us;
    int expected_ms;
  };
  // The largest value stands for no deadline and maps to poll's -1, which waits without end.
  constexpr auto NONE = std::numeric_limits<std::uint64_t>::max();
  // Rounding up matters: with 1 µs left, a timeout of 0 would make the loop spin until the
  // deadline, so it becomes 1 ms, and 1001 µs become 2. A deadline already past gives 0, where a
  // bare unsigned subtraction would wrap to a huge wait. A far one is held at the largest int, so
  // it cannot turn negative and read as forever.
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

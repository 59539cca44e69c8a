// Reading versions and string members out of release responses.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/printable.h"
#include "updater/json_string_field.h"
#include "updater/version_triple.h"

namespace orbilane {

// Checks, through two tables of cases, how a string member is cut out of a response text and how a
// version text becomes three numbers. Each table row pairs an input with the expected optional
// result; a parameterized test passes the row to json_string_field or parse_version_triple and
// compares. The PrintTo overloads are found by argument-dependent lookup, so they stay in the
// namespace of the type they print. A plain test at the end fixes the order of the triples.
void PrintTo(const VersionTriple& v, std::ostream* os) {
  *os << v.major << '.' << v.minor << '.' << v.patch;
}

namespace {

using namespace std::string_literals;

struct FieldCase {
  std::string text;
  std::string key;
  // std::nullopt means that no string could be read, which is not the same as an empty string:
  // {"version":""} gives "", {"other":"1"} gives std::nullopt.
  std::optional<std::string> value;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.key << " in " << testing::quoted(c.text);
}

class JsonStringFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(JsonStringFieldTest, ReadsTheFirstOccurrence) {
  const auto& c = GetParam();
  EXPECT_EQ(json_string_field(c.text, c.key), c.value) << c.text;
}

// In the raw literals a backslash is a real character of the input, so the \n in "line\nnext" is a
// backslash and an n; the backslash is dropped and "linennext" remains. The s suffix in the last
// row keeps the zero bytes, where a plain literal would end at the first one.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonStringFieldTest,
    ::testing::Values(
        FieldCase{R"({"version":"1.0.3"})", "version", "1.0.3"},
        FieldCase{"{\"version\" :\n\t \"1.0.3\"}", "version", "1.0.3"},
        FieldCase{R"({"version":""})", "version", ""},
        FieldCase{R"({"other":"1"})", "version", std::nullopt},
        // Keys match exactly and case-sensitively.
        FieldCase{R"({"Version":"1"})", "version", std::nullopt},
        FieldCase{R"({"versions":"1"})", "version", std::nullopt},
        // Only strings are values.
        FieldCase{R"({"version":103})", "version", std::nullopt},
        FieldCase{R"({"version":null})", "version", std::nullopt},
        FieldCase{R"({"version":{"x":"1"}})", "version", std::nullopt},
        // The first occurrence wins, even inside a nested object.
        FieldCase{R"({"assets":[{"name":"dmg"}],"name":"Orbilane 1.1"})", "name", "dmg"},
        // ... or as a string value; the first ":" after it is used.
        FieldCase{R"({"a":"version","version":"9"})", "version", "9"},
        FieldCase{R"({"a":"version","n":5})", "version", std::nullopt},
        FieldCase{R"({"version")", "version", std::nullopt},
        // A backslash makes the next character literal; nothing is decoded.
        FieldCase{R"({"notes":"say \"hi\" now"})", "notes", "say \"hi\" now"},
        FieldCase{R"({"notes":"a\\b"})", "notes", "a\\b"},
        FieldCase{R"({"notes":"line\nnext \u00e9"})", "notes", "linennext u00e9"},
        FieldCase{R"({"notes":"\\"})", "notes", "\\"},
        // No closing quote, or a backslash at the very end.
        FieldCase{R"({"version":"1.0.)", "version", std::nullopt},
        FieldCase{R"({"version":"1.0.\")", "version", std::nullopt},
        FieldCase{R"({"version":"1\)", "version", std::nullopt},
        // Unicode white space (no-break space, ideographic space) is skipped.
        FieldCase{"{\"version\":\xC2\xA0\xE3\x80\x80\"2\"}", "version", "2"},
        // Zero bytes and non-ASCII text pass through.
        FieldCase{"\0\0{\"notes\":\"\xE2\x98\x89 a\0b\"}"s, "notes", "\xE2\x98\x89 a\0b"s}));

struct VersionCase {
  std::string text;
  // std::nullopt means that the text is refused as a whole; no partly filled triple is expected.
  std::optional<VersionTriple> triple;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
  *os << testing::quoted(c.text);
}

class ParseVersionTripleTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ParseVersionTripleTest, Parses) {
  const auto& c = GetParam();
  EXPECT_EQ(parse_version_triple(c.text), c.triple) << '"' << c.text << '"';
}

// A part that is absent counts as 0, so "2" gives 2.0.0, but a part that is begun and left empty,
// as in "1.", is refused. Text after a third dot is not checked: "1.2.3.x" passes while "1.x" does
// not. 4294967295 is the largest 32-bit value; one more is refused instead of wrapping to 0. Some
// literals are split because a hex escape would otherwise swallow the digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseVersionTripleTest,
    ::testing::Values(VersionCase{"1.0.2", VersionTriple{1, 0, 2}},
                      VersionCase{"2", VersionTriple{2, 0, 0}},
                      VersionCase{"1.4", VersionTriple{1, 4, 0}},
                      VersionCase{" \t v1.0.3\n", VersionTriple{1, 0, 3}},
                      VersionCase{"vVv3.2.1", VersionTriple{3, 2, 1}},
                      VersionCase{"\xE3\x80\x80"
                                  "1.2.3\xC2\xA0",
                                  VersionTriple{1, 2, 3}},
                      VersionCase{"1.1.0-beta.2", VersionTriple{1, 1, 0}},
                      VersionCase{"1.1.0+build.7", VersionTriple{1, 1, 0}},
                      VersionCase{"1.2.3.4", VersionTriple{1, 2, 3}},
                      VersionCase{"1.2.3.x", VersionTriple{1, 2, 3}},
                      VersionCase{"1.2.3.", VersionTriple{1, 2, 3}},
                      VersionCase{"01.002.0003", VersionTriple{1, 2, 3}},
                      VersionCase{"4294967295.0.0", VersionTriple{4294967295u, 0, 0}},
                      VersionCase{"1.", std::nullopt}, VersionCase{"1..2", std::nullopt},
                      VersionCase{".1", std::nullopt}, VersionCase{"", std::nullopt},
                      VersionCase{"v", std::nullopt}, VersionCase{"   ", std::nullopt},
                      VersionCase{"4294967296", std::nullopt},
                      VersionCase{"1.0.99999999999", std::nullopt},
                      VersionCase{"1.0.2a", std::nullopt}, VersionCase{"1.x", std::nullopt},
                      VersionCase{"1 .0", std::nullopt},
                      VersionCase{"\xFF"
                                  "1.0",
                                  std::nullopt},
                      // A leading "+" cuts the text like a build suffix: nothing is left.
                      VersionCase{"+1.0.0", std::nullopt}, VersionCase{"-1", std::nullopt}));

TEST(VersionTripleTest, ComparesMajorThenMinorThenPatch) {
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_LT((VersionTriple{1, 0, 2}), (VersionTriple{1, 0, 3}));
  EXPECT_LT((VersionTriple{1, 9, 9}), (VersionTriple{2, 0, 0}));
  // The largest possible patch still does not outweigh a step in minor.
  EXPECT_LT((VersionTriple{1, 0, 4294967295u}), (VersionTriple{1, 1, 0}));
  EXPECT_EQ((VersionTriple{1, 0, 2}), (VersionTriple{1, 0, 2}));
}

}  // namespace
}  // namespace orbilane

/*
 * Checks how label markup becomes a list of TextRun pieces, each with its own text, size, colour
 * and boldness. Parsing starts from a base style that opening tags change and closing tags
 * restore. Markup that can't be understood is kept as visible text, so a bad label still shows
 * what was written.
 */
#include "frontend/rich_text.hpp"

#include <gtest/gtest.h>

namespace {

using frontend::parseRichText;
using frontend::TextRun;

// The size of 20 is the figure that relative sizes work on: +50 gives 70, -5 gives 15 and 150%
// gives 30.
TextRun base() {
  TextRun b;
  b.size = 20;
  b.color = engine::Color::white;
  return b;
}

TEST(RichText, TagsSplitTheTextIntoStyledRuns) {
  // Text splits where the style changes, and tags with no text between them add no empty run.
  // Hence five runs, with "Go!" taking both its size and its colour from the two nested tags.
  const auto runs = parseRichText("Lap <b>2</b>/3 <size=+50><color=\"red\">Go!</color></size> now", base());
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "Lap ");
  EXPECT_EQ(runs[1].text, "2");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[2].text, "/3 ");
  EXPECT_FALSE(runs[2].bold);
  EXPECT_EQ(runs[3].text, "Go!");
  EXPECT_FLOAT_EQ(runs[3].size, 70);
  EXPECT_EQ(runs[3].color, engine::Color::red);
  EXPECT_EQ(runs[4].text, " now");
  EXPECT_FLOAT_EQ(runs[4].size, 20);
  EXPECT_EQ(runs[4].color, engine::Color::white);
}

TEST(RichText, SizesAndColoursInEveryFormTheLabelsWrite) {
  struct Case {
    const char* text;
    float size;
    engine::Color color;
  };
  // A sign makes the size relative, so "-5" is 20 - 5 = 15 and not a size of its own. Three hex
  // digits are doubled, #00F being #0000FF, and a fourth pair is alpha: hex 80 is 128.
  for (const Case& c : {Case{"<size=40>x</size>", 40, engine::Color::white},
                        Case{"<size=-5>x</size>", 15, engine::Color::white},
                        Case{"<size=150%>x</size>", 30, engine::Color::white},
                        Case{"<color=#FF0000>x</color>", 20, engine::Color::red},
                        Case{"<color=#00F>x</color>", 20, engine::Color::blue},
                        Case{"<color=#FFFFFF80>x</color>", 20, engine::Color::fromBytes(255, 255, 255, 128)},
                        Case{"<color=white>x</color>", 20, engine::Color::white}}) {
    const auto runs = parseRichText(c.text, base());
    ASSERT_EQ(runs.size(), 1u) << c.text;
    EXPECT_EQ(runs[0].text, "x") << c.text;
    EXPECT_FLOAT_EQ(runs[0].size, c.size) << c.text;
    EXPECT_TRUE(runs[0].color.approximately(c.color, 0.01f)) << c.text << " " << runs[0].color.describe();
  }
}

TEST(RichText, MalformedTagsAndPlainLabelsStayAsWritten) {
  // A lone "<", a value that can't be read, a tag without its ">" and an unknown tag each stay in
  // the text, as one run.
  for (const char* text : {"a < b", "<size=big>x", "<color=nope>x", "<b", "<u>x</u>"}) {
    const auto runs = parseRichText(text, base());
    ASSERT_EQ(runs.size(), 1u) << text;
    EXPECT_EQ(runs[0].text, text);
  }
  // With the last argument false the markup is not read at all, and even valid tags are shown.
  const auto plain = parseRichText("<b>x</b>", base(), false);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, "<b>x</b>");
  // A closing tag with nothing open leaves the base style alone.
  const auto stray = parseRichText("</b>x</color>", base());
  ASSERT_EQ(stray.size(), 1u);
  EXPECT_EQ(stray[0].text, "x");
  EXPECT_EQ(stray[0].color, engine::Color::white);
}

}  // namespace

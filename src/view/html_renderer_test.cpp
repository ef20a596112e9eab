/*
 * Tests the HTML page as a whole against a stored one, and its parts in short cases. The input
 * goes through decodeDisplay first, so a change in the decoder can fail these tests too.
 */
#include "view/html_renderer.h"

#include <gtest/gtest.h>

#include "testing/view_fixture.h"
#include "view/decoder.h"

namespace zentra::view {
namespace {

// The part of the page between <pre> and </pre>.
std::string preOf(const std::string& page) {
  // 5 is the length of the opening tag, so the text starts right behind it.
  const size_t begin = page.find("<pre>") + 5;
  return page.substr(begin, page.find("</pre>") - begin);
}

TEST(HtmlRenderer, ScreenMatchesFixture) {
  // Compared byte for byte, so a change to the style sheet or the page's head needs a new fixture.
  EXPECT_EQ(renderHtml(decodeDisplay(fixture("board_screen.asc")), "board_screen.asc"),
            fixture("board_screen.html"));
}

TEST(HtmlRenderer, SpansCarryPaletteClassesAndEscapedGlyphs) {
  struct Case {
    std::string bytes;
    std::string pre;
  };
  // The digits of codes and classes differ: code 4 gives b1, code 1 gives b4. Brightness set by
  // "h" stays on, so "k" gives f8.
  const Case cases[] = {
      {"", "\n"},
      {"\r\n", "\n\n"},  // the first line end is the parser's, the second an empty line
      {"a<&>", "\n<span class=\"f7 b0\">a&lt;&amp;&gt;</span>\n"},
      {"\x01h\x01y\x01"
       "4\xB2\x01k\x01"
       "7\xCD",
       "\n<span class=\"f14 b1\">\xE2\x96\x93</span><span class=\"f8 b7\">\xE2\x95\x90</span>\n"},
      {"\x01r\x01"
       "1\x1b\r\n\x01"
       "6x",
       "\n<span class=\"f4 b4\">\xE2\x86\x90</span>\n"
       "<span class=\"f4 b3\">x</span>\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(preOf(renderHtml(decodeDisplay(c.bytes), "t")), c.pre)
        << testing::PrintToString(c.bytes);
  }
}

TEST(HtmlRenderer, PageIsSelfContainedAndTitled) {
  const std::string page = renderHtml(decodeDisplay("x"), "<a&b>.asc");
  EXPECT_NE(page.find("<title>&lt;a&amp;b&gt;.asc</title>"), std::string::npos);
  EXPECT_NE(page.find(".f14{color:#ffff55}"), std::string::npos);
  EXPECT_NE(page.find(".b6{background:#aa5500}"), std::string::npos);
  // These three would each let the page load or link to something else.
  EXPECT_EQ(page.find("src="), std::string::npos);
  EXPECT_EQ(page.find("href="), std::string::npos);
  EXPECT_EQ(page.find("url("), std::string::npos);
}

}  // namespace
}  // namespace zentra::view

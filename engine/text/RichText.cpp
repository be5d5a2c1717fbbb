/*
 * Turns a string with inline tags into lines of spans that each have one colour and one size.
 * Layout walks the code points once, keeping a stack of colours and a stack of sizes, and asks
 * ReadTag what each bracketed piece means; a piece it does not recognise stays visible as text.
 * Strip runs the same Layout and keeps the characters, so both agree on what counts as a tag.
 * Escape produces input for Layout and relies on how it treats noparse sections and a lone "<".
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/text/TextEncoding.h"

namespace engine {
namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},          {"white", {1, 1, 1, 1}},       {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},        {"yellow", {1, 1, 0, 1}},
    {"orange", {1, 0.5f, 0, 1}},      {"purple", {0.63f, 0.13f, 0.94f, 1}},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Unquote(std::string_view value) {
  // Quotes are removed only as a matching pair, so a lone or mismatched quote stays and makes the
  // value fail to parse later.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

bool ParseFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text has to be consumed, so "12abc" is rejected and not read as 12. The conversion
  // ignores the locale.
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// What one tag asks for.
struct Tag {
  enum class Kind { None, Color, EndColor, Size, EndSize, Style, Break } kind = Kind::None;
  Color color;
  float size = 0;
};

// A result of kind None tells Layout to show the brackets as text. Percentages use baseSize and
// signed sizes use currentSize.
Tag ReadTag(std::u32string_view inside, float baseSize, float currentSize) {
  std::string ascii;
  for (char32_t c : inside) {
    // The names and values understood here are ASCII, so any other character rules the tag out.
    if (c >= 0x80) return {};
    ascii.push_back(static_cast<char>(c));
  }
  const std::size_t eq = ascii.find('=');
  // Names match without regard to case but spaces are not trimmed, so "< b>" is no tag. With no
  // '=' the whole text is the name.
  const std::string name = Lower(ascii.substr(0, eq));
  const std::string_view value = eq == std::string::npos ? std::string_view{} : Unquote(std::string_view(ascii).substr(eq + 1));
  Tag tag;
  if (name == "color" && eq != std::string::npos) {
    if (!value.empty() && value.front() == '#') {
      if (Color::TryParseHtml(value, tag.color)) tag.kind = Tag::Kind::Color;
    } else {
      const std::string lower = Lower(value);
      for (const NamedColor& named : kNamedColors)
        if (named.name == lower) tag = {Tag::Kind::Color, named.color, 0};
    }
  } else if (name == "/color" && eq == std::string::npos) {
    tag.kind = Tag::Kind::EndColor;
  } else if (name == "size" && eq != std::string::npos) {
    std::string_view number = value;
    float parsed = 0;
    if (!number.empty() && number.back() == '%') {
      // Percentages do not compound: 80% of a base of 50 is 40 even inside another size tag.
      if (ParseFloat(number.substr(0, number.size() - 1), parsed)) tag = {Tag::Kind::Size, {}, baseSize * parsed / 100.0f};
    } else {
      // The length test leaves a bare "px" whole, which then fails to parse as a number.
      if (number.size() > 2 && Lower(number.substr(number.size() - 2)) == "px") number.remove_suffix(2);
      const bool relative = !number.empty() && (number.front() == '+' || number.front() == '-');
      // from_chars accepts a minus but no plus, so the plus is dropped first. At a current size of
      // 20, +4 gives 24 and -5 gives 15.
      if (ParseFloat(relative && number.front() == '+' ? number.substr(1) : number, parsed))
        tag = {Tag::Kind::Size, {}, relative ? currentSize + parsed : parsed};
    }
    // A large negative step would otherwise give a negative size.
    if (tag.kind == Tag::Kind::Size) tag.size = std::max(0.0f, tag.size);
  } else if (name == "/size" && eq == std::string::npos) {
    tag.kind = Tag::Kind::EndSize;
  } else if ((name == "b" || name == "/b" || name == "i" || name == "/i" || name == "u" || name == "/u" ||
              name == "s" || name == "/s") &&
             eq == std::string::npos) {
    tag.kind = Tag::Kind::Style;
  } else if (name == "br" && eq == std::string::npos) {
    tag.kind = Tag::Kind::Break;
  }
  return tag;
}

constexpr std::u32string_view kNoParseOpen = U"<noparse>";
constexpr std::u32string_view kNoParseClose = U"</noparse>";

}  // namespace

std::vector<RichText::Line> RichText::Layout(std::string_view text, Color baseColor, float baseSize) {
  const std::u32string points = TextEncoding::ToCodePoints(text);
  // The first entry of both stacks is the base style. Closing tags never pop it, so back() is
  // valid even with surplus closings.
  std::vector<Color> colors{baseColor};
  std::vector<float> sizes{baseSize};
  std::vector<Line> lines(1);
  lines.back().maxSize = baseSize;
  bool lineHasText = false;

  const auto append = [&](char32_t c) {
    Line& line = lines.back();
    const Color color = colors.back();
    const float size = sizes.back();
    // A new span starts only when the style differs from the last one, so tags that change nothing
    // do not split the text.
    if (line.spans.empty() || !(line.spans.back().color == color) || line.spans.back().size != size)
      line.spans.push_back({{}, color, size});
    line.spans.back().text.push_back(c);
    line.maxSize = lineHasText ? std::max(line.maxSize, size) : size;
    lineHasText = true;
  };
  // The stacks are left alone, so open colours and sizes carry over to the next line.
  const auto newLine = [&] {
    lines.push_back({});
    lines.back().maxSize = sizes.back();
    lineHasText = false;
  };

  for (std::size_t i = 0; i < points.size(); ++i) {
    const char32_t c = points[i];
    if (c == '\n') {
      newLine();
      continue;
    }
    if (c == '\r') continue;
    // Tested before ordinary tags. The match is case-sensitive, and an upper-case form goes to
    // ReadTag, which does not know it, so it shows as text.
    if (c == '<' && std::u32string_view(points).substr(i).starts_with(kNoParseOpen)) {
      // Everything up to the closing tag (or the end) is shown as it is, line breaks included.
      const std::size_t start = i + kNoParseOpen.size();
      const std::size_t close = std::u32string_view(points).find(kNoParseClose, start);
      const std::size_t end = close == std::u32string_view::npos ? points.size() : close;
      // Line breaks in here are appended as characters, so a span's text can contain a newline
      // without a new Line being started.
      for (std::size_t k = start; k < end; ++k) append(points[k]);
      // Stops on the last character of the closing tag because the loop's own increment steps past
      // it.
      i = close == std::u32string_view::npos ? points.size() : close + kNoParseClose.size() - 1;
      continue;
    }
    if (c == '<') {
      // Another '<' ends the search, so in "<3 <b>" the "<3 " stays text and the tag after it is
      // still read.
      std::size_t close = i + 1;
      while (close < points.size() && points[close] != '>' && points[close] != '<' && points[close] != '\n') ++close;
      if (close < points.size() && points[close] == '>') {
        const Tag tag = ReadTag(std::u32string_view(points).substr(i + 1, close - i - 1), baseSize, sizes.back());
        bool used = true;
        switch (tag.kind) {
          case Tag::Kind::Color:
            // Tag alpha scales with the base alpha, so fading the whole text fades coloured parts
            // too: 0.5 under a base of 0.5 gives 0.25.
            colors.push_back({tag.color.r, tag.color.g, tag.color.b, tag.color.a * baseColor.a});
            break;
          case Tag::Kind::EndColor:
            if (colors.size() > 1) colors.pop_back();
            break;
          case Tag::Kind::Size:
            sizes.push_back(tag.size);
            // Before any text the line takes on the new size, which is what an otherwise empty
            // line reports.
            if (!lineHasText) lines.back().maxSize = tag.size;
            break;
          case Tag::Kind::EndSize:
            if (sizes.size() > 1) sizes.pop_back();
            break;
          case Tag::Kind::Style:
            break;
          case Tag::Kind::Break:
            newLine();
            break;
          case Tag::Kind::None:
            used = false;
            break;
        }
        if (used) {
          i = close;
          continue;
        }
      }
    }
    // For a '<' that opened no tag, just this character is added and the scan goes on right behind
    // it.
    append(c);
  }
  return lines;
}

std::string RichText::Strip(std::string_view text) {
  std::u32string visible;
  // Colour and base size are arbitrary here, since only the span texts are read.
  const std::vector<Line> lines = Layout(text, Color::White(), 1.0f);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) visible.push_back('\n');
    for (const Span& span : lines[i].spans) visible += span.text;
  }
  return TextEncoding::FromCodePoints(visible);
}

std::string RichText::Escape(std::string_view text) {
  // A closing tag inside the text ends the span, shows its "<" plainly and opens a new span for the rest.
  static constexpr std::string_view close = "</noparse>";
  // Text with nothing that could act as markup or a line break stays as it is.
  if (text.find_first_of("<\n") == std::string_view::npos) return std::string(text);
  std::string out = "<noparse>";
  std::size_t from = 0;
  for (std::size_t at = text.find(close); at != std::string_view::npos; at = text.find(close, from)) {
    out.append(text.substr(from, at - from));
    // For a</noparse>b the output shows "a", then a plain "<" that forms no tag because another
    // "<" follows it, then "/noparse>b" from the reopened section.
    out += "</noparse><<noparse>/noparse>";
    from = at + close.size();
  }
  out.append(text.substr(from));
  out += "</noparse>";
  return out;
}

}  // namespace engine

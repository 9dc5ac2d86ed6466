/*
 * Rewrites the markup into Qt rich text in one pass. MarkupToRichText copies the text with
 * escapes, keeps blank runs and line breaks, and hands each <...> span to RewriteTag. RewriteTag
 * keeps only tags and attributes with plain names, lower-cases them, turns colour values into
 * #rrggbb and gives an A tag its anchor as href.
 */
#include "gui/widgets/HtmlMarkup.h"

#include <array>
#include <utility>

namespace zer {
namespace {

struct NamedColor {
  const char* name;
  QRgb rgb;
};

// Matched against the trimmed, lower-cased value before Qt's own colour names are tried.
constexpr std::array kColorConstants{
    NamedColor{"clblack", 0x000000},      NamedColor{"clmaroon", 0x800000},
    NamedColor{"clgreen", 0x008000},      NamedColor{"clolive", 0x808000},
    NamedColor{"clnavy", 0x000080},       NamedColor{"clpurple", 0x800080},
    NamedColor{"clteal", 0x008080},       NamedColor{"clgray", 0x808080},
    NamedColor{"clsilver", 0xC0C0C0},     NamedColor{"clred", 0xFF0000},
    NamedColor{"cllime", 0x00FF00},       NamedColor{"clyellow", 0xFFFF00},
    NamedColor{"clblue", 0x0000FF},       NamedColor{"clfuchsia", 0xFF00FF},
    NamedColor{"claqua", 0x00FFFF},       NamedColor{"clwhite", 0xFFFFFF},
    NamedColor{"clmoneygreen", 0xC0DCC0}, NamedColor{"clskyblue", 0xA6CAF0},
    NamedColor{"clcream", 0xFFFBF0},      NamedColor{"clmedgray", 0xA4A0A0},
};

QString HtmlEscaped(QStringView text) {
  return text.toString().toHtmlEscaped();
}

// "&name;" or "&#123;" at the start of the text.
bool StartsEntity(QStringView text) {
  // Starts past the "&"; the name may be up to nine letters, digits or "#". So "&amp;" passes,
  // while "& x" and "&abcdefghij;" fail and get escaped.
  qsizetype i = 1;
  while (i < text.size() && i < 10 && (text[i].isLetterOrNumber() || text[i] == u'#')) ++i;
  return i > 1 && i < text.size() && text[i] == u';';
}

// Names of tags and attributes pass into the rich text only when made of letters,
// digits, "-" and "_": anything else could close the tag or open another.
bool IsMarkupName(QStringView name) {
  if (name.isEmpty()) return false;
  for (QChar c : name) {
    if (c.unicode() >= 0x80 || !(c.isLetterOrNumber() || c == u'-' || c == u'_')) return false;
  }
  return true;
}

// Attributes of a tag body (the part after the name) as name/value pairs.
std::vector<std::pair<QString, QString>> Attributes(QStringView body) {
  std::vector<std::pair<QString, QString>> result;
  qsizetype i = 0;
  const qsizetype n = body.size();
  // Each pass reads one name, an optional "=" and a quoted or bare value: " size=2 face='x'
  // nowrap" gives (size, 2), (face, x) and (nowrap, ""). Pairs whose name fails IsMarkupName, an
  // empty one included, are dropped.
  while (i < n) {
    while (i < n && (body[i].isSpace() || body[i] == u'/')) ++i;
    const qsizetype nameStart = i;
    while (i < n && !body[i].isSpace() && body[i] != u'=' && body[i] != u'/') ++i;
    QString name = body.mid(nameStart, i - nameStart).toString().toLower();
    while (i < n && body[i].isSpace()) ++i;
    QString value;
    if (i < n && body[i] == u'=') {
      ++i;
      while (i < n && body[i].isSpace()) ++i;
      if (i < n && (body[i] == u'"' || body[i] == u'\'')) {
        const QChar quote = body[i++];
        const qsizetype valueStart = i;
        while (i < n && body[i] != quote) ++i;
        value = body.mid(valueStart, i - valueStart).toString();
        // Skips the closing quote; an unclosed quote runs the value to the end of the body.
        if (i < n) ++i;
      } else {
        const qsizetype valueStart = i;
        while (i < n && !body[i].isSpace()) ++i;
        value = body.mid(valueStart, i - valueStart).toString();
      }
    }
    if (IsMarkupName(name)) result.emplace_back(std::move(name), std::move(value));
  }
  return result;
}

// One tag, given without its angle brackets.
QString RewriteTag(QStringView tag) {
  qsizetype i = 0;
  const bool closing = !tag.isEmpty() && tag[0] == u'/';
  if (closing) ++i;
  const qsizetype nameStart = i;
  while (i < tag.size() && !tag[i].isSpace() && tag[i] != u'/') ++i;
  const QString name = tag.mid(nameStart, i - nameStart).toString().toLower();
  // Example: "< b>" has an empty name and comes out as the text "&lt; b&gt;".
  if (!IsMarkupName(name))  // not a tag: shown as the text it is
    return QStringLiteral("&lt;%1&gt;").arg(HtmlEscaped(tag.toString()));
  // A closing tag keeps only its name; anything after it is dropped.
  if (closing) return QStringLiteral("</%1>").arg(name);
  // An A tag is rebuilt from the anchor alone, so its other attributes are dropped.
  if (name == u"a") {
    const QString anchor = AnchorOfTag(tag);
    if (anchor.isEmpty()) return QStringLiteral("<a>");
    return QStringLiteral("<a href=\"%1\">").arg(HtmlEscaped(anchor));
  }
  QString out = QLatin1Char('<') + name;
  for (auto& [attr, value] : Attributes(tag.mid(i))) {
    QString written = value;
    if (attr == u"color" || attr == u"bgcolor") {
      const QColor color = MarkupColor(value);
      // A value that names no colour passes through as written, escaped.
      if (color.isValid()) written = color.name();
    }
    // Qt's font tag has no background: a legend's coloured blanks need one.
    if (name == u"font" && attr == u"bgcolor")
      out += QStringLiteral(" style=\"background-color:%1\"").arg(HtmlEscaped(written));
    else
      out += QStringLiteral(" %1=\"%2\"").arg(attr, HtmlEscaped(written));
  }
  return out + QLatin1Char('>');
}

}  // namespace

QString AnchorOfTag(QStringView tag) {
  const qsizetype open = tag.indexOf(u'"');
  if (open < 0) return {};
  const qsizetype close = tag.indexOf(u'"', open + 1);
  if (close < 0) return {};
  return tag.mid(open + 1, close - open - 1).toString();
}

QColor MarkupColor(QStringView value) {
  // Example: " clRed " becomes "clred", which the table matches. Anything else must be a name or
  // form Qt accepts, otherwise the result is an invalid QColor.
  const QString v = value.trimmed().toString().toLower();
  for (const auto& c : kColorConstants) {
    if (v == QLatin1String(c.name)) return QColor(c.rgb);
  }
  QColor color;
  if (QColor::isValidColorName(v)) color = QColor::fromString(v);
  return color;
}

QColor ColorFromNumber(int bgr) {
  // Example: 0x123456 gives red 0x56, green 0x34, blue 0x12; bits above the third byte are
  // ignored.
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QString MarkupToRichText(QStringView markup) {
  QString out;
  out.reserve(markup.size() + 16);
  // True after a space, so the second and later blanks of a run become &nbsp; and are not
  // collapsed, while the first stays a space the text can wrap at: "a  b" gives "a &nbsp;b".
  bool lastWasBlank = false;
  qsizetype i = 0;
  while (i < markup.size()) {
    const QChar c = markup[i];
    if (c == u'<') {
      // A "<" with any later ">" is read as a tag, however much text lies between.
      const qsizetype close = markup.indexOf(u'>', i + 1);
      if (close < 0) {  // a lone "<" is text
        out += QStringLiteral("&lt;");
        ++i;
        lastWasBlank = false;
        continue;
      }
      out += RewriteTag(markup.mid(i + 1, close - i - 1));
      i = close + 1;
      lastWasBlank = false;
      continue;
    }
    if (c == u'\r' || c == u'\n') {
      // "\r\n" makes one break; a lone "\r" or "\n" makes one each.
      if (c == u'\r' && i + 1 < markup.size() && markup[i + 1] == u'\n') ++i;
      out += QStringLiteral("<br>");
      lastWasBlank = false;
    } else if (c == u' ') {
      out += lastWasBlank ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
      lastWasBlank = true;
    } else {
      // An "&" that already starts an entity is copied so the entity shows; a bare one is escaped.
      if (c == u'&' && !StartsEntity(markup.mid(i)))
        out += QStringLiteral("&amp;");
      else if (c == u'>')
        out += QStringLiteral("&gt;");
      else
        out += c;
      lastWasBlank = false;
    }
    ++i;
  }
  return out;
}

}  // namespace zer

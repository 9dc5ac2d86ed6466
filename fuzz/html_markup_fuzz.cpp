// The markup reader behind the HTML labels and grids on arbitrary markup: no crash,
// every tag it writes is well formed, and every A tag's anchor reaches the rich text by
// the anchor rule, escaped.
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gui/widgets/HtmlMarkup.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

// The anchors in the markup's A tags, in order, as the anchor rule reads them.
QStringList MarkupAnchors(QStringView markup) {
  QStringList anchors;
  qsizetype i = 0;
  while ((i = markup.indexOf(u'<', i)) >= 0) {
    const qsizetype close = markup.indexOf(u'>', i + 1);
    if (close < 0) break;
    const QStringView tag = markup.mid(i + 1, close - i - 1);
    if (!tag.isEmpty() && tag[0].toLower() == u'a' &&
        (tag.size() == 1 || tag[1].isSpace() || tag[1] == u'/'))
      anchors << zer::AnchorOfTag(tag);
    i = close + 1;
  }
  return anchors;
}

bool NameChar(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

// Every tag of the rich text is "<name", " name=\"value\"" pairs and ">", with names of
// lower-case letters, digits, "-" and "_" and no quote or angle bracket in a value.
bool TagsWellFormed(QStringView rich) {
  qsizetype i = 0;
  while ((i = rich.indexOf(u'<', i)) >= 0) {
    ++i;
    if (i < rich.size() && rich[i] == u'/') ++i;
    const qsizetype nameStart = i;
    while (i < rich.size() && NameChar(rich[i])) ++i;
    if (i == nameStart) return false;
    while (i < rich.size() && rich[i] == u' ') {
      const qsizetype attrStart = ++i;
      while (i < rich.size() && NameChar(rich[i])) ++i;
      if (i == attrStart || !rich.mid(i).startsWith(u"=\"")) return false;
      const qsizetype end = rich.indexOf(u'"', i + 2);
      if (end < 0 || rich.mid(i + 2, end - i - 2).contains(u'<') ||
          rich.mid(i + 2, end - i - 2).contains(u'>'))
        return false;
      i = end + 1;
    }
    if (i >= rich.size() || rich[i] != u'>') return false;
  }
  return true;
}

QStringList RichAnchors(QStringView rich) {
  QStringList anchors;
  qsizetype i = 0;
  while ((i = rich.indexOf(u"<a", i)) >= 0) {
    if (rich.mid(i).startsWith(u"<a>")) {
      anchors << QString();
    } else if (rich.mid(i).startsWith(u"<a href=\"")) {
      const qsizetype start = i + 9;
      anchors << rich.mid(start, rich.indexOf(u'"', start) - start).toString();
    }
    ++i;
  }
  return anchors;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString markup =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString rich = zer::MarkupToRichText(markup);
  zer::MarkupColor(markup);
  Check(TagsWellFormed(rich));
  QStringList anchors = MarkupAnchors(markup);
  for (QString& anchor : anchors) anchor = anchor.toHtmlEscaped();
  Check(RichAnchors(rich) == anchors);
  return 0;
}

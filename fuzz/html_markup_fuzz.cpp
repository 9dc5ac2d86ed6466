// The markup reader behind the HTML labels and grids on arbitrary markup: no crash,
// and every A tag's anchor reaches the rich text by the anchor rule, escaped.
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

// The anchors in the markup's A tags, in order, as the anchor rule reads them. False
// for a "<" inside a tag: the windows never write one, and the reader takes it into
// the tag's name as it is.
bool MarkupAnchors(QStringView markup, QStringList& anchors) {
  qsizetype i = 0;
  while ((i = markup.indexOf(u'<', i)) >= 0) {
    const qsizetype close = markup.indexOf(u'>', i + 1);
    if (close < 0) break;
    const QStringView tag = markup.mid(i + 1, close - i - 1);
    if (tag.contains(u'<')) return false;
    if (!tag.isEmpty() && tag[0].toLower() == u'a' &&
        (tag.size() == 1 || tag[1].isSpace() || tag[1] == u'/'))
      anchors << zer::AnchorOfTag(tag);
    i = close + 1;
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
  QStringList anchors;
  if (!MarkupAnchors(markup, anchors)) return 0;
  for (QString& anchor : anchors) anchor = anchor.toHtmlEscaped();
  Check(RichAnchors(rich) == anchors);
  return 0;
}

#pragma once
// The small HTML dialect the windows write into labels and grid cells, turned
// into the rich text Qt draws.

#include <QColor>
#include <QString>
#include <QStringView>

namespace zer {

// The anchor of an A tag: the text between the first pair of double quotes in
// the tag, whatever the attribute is called ("<a herf ="1">" gives "1"); empty
// when the tag holds no such pair.
QString AnchorOfTag(QStringView tag);

// A colour value of the markup: "#RRGGBB", a colour name, or a constant such as
// "clRed" (any letter case). Invalid when it names no colour.
QColor MarkupColor(QStringView value);

// A colour number of the windows' layouts (blue in the high byte, red in the low one).
QColor ColorFromNumber(int bgr);

// Rich text for Qt: A tags carry their anchor as href, FONT colours become
// "#RRGGBB", tag and attribute names are lower case, runs of blanks and line
// breaks survive.
QString MarkupToRichText(QStringView markup);

}  // namespace zer

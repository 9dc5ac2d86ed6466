#pragma once
// The hall's pictures, drawn here: the four badges after an initiator's name,
// the toolbar icons of the application window and its two logos.

#include <QIcon>
#include <QPixmap>

namespace zer {

inline constexpr int kBadgePictures = 4;
// Badge picture 0 to 3 (the service's aud, au, agd and ag); an empty picture otherwise.
QPixmap BadgePicture(int index);

// The toolbar's images by their numbers in the shared image list (13, 70-75, 78).
QIcon ToolbarIcon(int image);

// The wide logo (222 x 20) and the forum link (50 x 20).
QPixmap WideLogo();
QPixmap ForumLogo();

}  // namespace zer

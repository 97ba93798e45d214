#pragma once
// A long press on a touch screen opens the look menus as a right click does:
// while the touch-screen setting is on, a left press held still for
// gintLongPressMs is handed to the pressed widget as a right press, and the
// release that ends it does not click.
class QCoreApplication;

namespace looks {

void InstallLongPress(QCoreApplication* application);

} // namespace looks

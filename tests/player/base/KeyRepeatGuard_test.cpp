// A held key arrives from X11 as release-and-press pairs with one time stamp;
// the guard lets only the final release through.
#include "player/base/KeyRepeatGuard.h"

#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class ReleaseCounter : public QWidget {
public:
    QList<int> keys;

protected:
    void keyReleaseEvent(QKeyEvent* event) override { keys << event->key(); }
};

struct Key : QKeyEvent {
    Key(QEvent::Type type, int key, quint64 time) : QKeyEvent(type, key, Qt::NoModifier, QString(QChar(key)))
    {
        setTimestamp(time);
    }
};

} // namespace

TEST(KeyRepeatGuard, AHeldKeyIsOneReleaseAndTapsAllCount)
{
    ReleaseCounter target;
    KeyRepeatGuard guard;

    // Held: pressed at 100, repeats at 760, 800, 840 (unmarked), let go at 900.
    guard.Press(Key(QEvent::KeyPress, Qt::Key_5, 100));
    for (quint64 t : {760, 800, 840}) {
        EXPECT_TRUE(guard.Release(&target, Key(QEvent::KeyRelease, Qt::Key_5, t)));
        guard.Press(Key(QEvent::KeyPress, Qt::Key_5, t));
        EXPECT_FALSE(guard.Holding());
    }
    EXPECT_TRUE(guard.Release(&target, Key(QEvent::KeyRelease, Qt::Key_5, 900)));
    EXPECT_TRUE(target.keys.isEmpty()); // held until no paired press can come
    guard.Flush();
    EXPECT_EQ(target.keys, (QList<int>{Qt::Key_5}));

    // Two quick taps are two releases; another key's press delivers the
    // held release first, so the order stays.
    target.keys.clear();
    guard.Press(Key(QEvent::KeyPress, Qt::Key_5, 1000));
    guard.Release(&target, Key(QEvent::KeyRelease, Qt::Key_5, 1050));
    guard.Press(Key(QEvent::KeyPress, Qt::Key_5, 1100));
    guard.Release(&target, Key(QEvent::KeyRelease, Qt::Key_5, 1150));
    guard.Press(Key(QEvent::KeyPress, Qt::Key_6, 1150));
    guard.Release(&target, Key(QEvent::KeyRelease, Qt::Key_6, 1200));
    guard.Flush();
    EXPECT_EQ(target.keys, (QList<int>{Qt::Key_5, Qt::Key_5, Qt::Key_6}));

    // Events a program sends itself pass untouched.
    target.keys.clear();
    Key sent(QEvent::KeyRelease, Qt::Key_7, 1300);
    EXPECT_FALSE(guard.eventFilter(&target, &sent));
    EXPECT_FALSE(guard.Holding());
}

#include "app/InfoAnimation.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The animation plays while its page is active, but its timer runs only while the window
// can be seen: a window in the tray or minimised is not woken eight times a second.
TEST(InfoAnimation, TaktRuhtSolangeDasFensterNichtZuSehenIst)
{
    QWidget fenster;
    auto* flaeche = new QLabel(&fenster);
    InfoAnimation animation(*flaeche);
    fenster.show();

    animation.Starten();
    EXPECT_TRUE(animation.Laeuft());
    EXPECT_TRUE(animation.TaktAktiv());

    fenster.hide(); // into the tray
    EXPECT_TRUE(animation.Laeuft());
    EXPECT_FALSE(animation.TaktAktiv());
    fenster.show();
    EXPECT_TRUE(animation.TaktAktiv());

    fenster.showMinimized(); // where there is no tray
    EXPECT_FALSE(animation.TaktAktiv());
    fenster.showNormal();
    EXPECT_TRUE(animation.TaktAktiv());

    animation.Anhalten();
    EXPECT_FALSE(animation.TaktAktiv());
    fenster.hide();
    fenster.show();
    EXPECT_FALSE(animation.TaktAktiv()) << "showing the window again does not start a stopped animation";
}

} // namespace

/*
 * Builds a small probe widget through the screen registry and checks what lookups by name return
 * before, during and after its life. A scoped registration supplies the factory, BuildScreen uses
 * it for a host widget, and Screen and ScreenAs then find the same object. The registry is reached
 * through free functions and its state can outlast a test, so the tests that build the probe end
 * with ForgetBuiltScreens.
 */
#include "player/base/ScreenRegistry.h"

#include <gtest/gtest.h>

namespace {

class frmRegistryProbe : public QWidget {
public:
    explicit frmRegistryProbe(QWidget* parent) : QWidget(parent) {}
};

// The probe is registered for one test, as the assembly registers a form.
class ProbeRegistration {
public:
    ProbeRegistration()
    {
        RegisterScreen(QStringLiteral("frmRegistryProbe"),
                       [](QWidget* host) -> QWidget* { return new frmRegistryProbe(host); });
    }
    ~ProbeRegistration() { UnregisterScreen(QStringLiteral("frmRegistryProbe")); }
    ProbeRegistration(const ProbeRegistration&) = delete;
    ProbeRegistration& operator=(const ProbeRegistration&) = delete;
};

TEST(ScreenRegistry, BuildsRegisteredScreensOnceAsHiddenChildrenOfTheHost)
{
    // Declared before the host and so destroyed after it: the form dies with its parent while its
    // name is still registered.
    const ProbeRegistration probe;
    QWidget host;
    ASSERT_TRUE(IsScreenRegistered("frmRegistryProbe"));
    QWidget* form = BuildScreen("frmRegistryProbe", &host);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->parentWidget(), &host);
    EXPECT_EQ(form->objectName(), "frmRegistryProbe");
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(BuildScreen("frmRegistryProbe", &host), form);
    EXPECT_EQ(Screen("frmRegistryProbe"), form);
    EXPECT_EQ(ScreenAs<QWidget>("frmRegistryProbe"), form);
    ForgetBuiltScreens();
}

TEST(ScreenRegistry, AnAbsentScreenIsNothing)
{
    QWidget host;
    EXPECT_EQ(BuildScreen("frmNotBuiltYet", &host), nullptr);
    EXPECT_EQ(Screen("frmNotBuiltYet"), nullptr);
}

TEST(ScreenRegistry, AScreenDestroyedWithItsHostIsGone)
{
    const ProbeRegistration probe;
    {
        QWidget host;
        ASSERT_NE(BuildScreen("frmRegistryProbe", &host), nullptr);
    }
    EXPECT_EQ(Screen("frmRegistryProbe"), nullptr);
    EXPECT_TRUE(BuiltScreens().isEmpty());
    ForgetBuiltScreens();
}

} // namespace

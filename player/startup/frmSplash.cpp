#include "player/startup/frmSplash.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace {
frmSplash* gSplash = nullptr;
}

frmSplash::frmSplash(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    imgBG = new QLabel(this);
    imgLogo = new QLabel(this);
    lblVersion2 = new QLabel(this);
    lblVersion = new QLabel(this);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    lblInitializing = new QLabel(this);
    Shape1 = new QFrame(this);
    Timer1 = new QTimer(this);
    gSplash = this;
}

frmSplash::~frmSplash()
{
    if (gSplash == this)
        gSplash = nullptr;
}

void frmSplash::Form_Load() {}
void frmSplash::Timer1_Timer() {}
void frmSplash::Collapse() { m_expanded = false; }
void frmSplash::Expand() { m_expanded = true; }
void frmSplash::SetStatusText(const QString& text) { (void)text; }

frmSplash* SplashWindow() { return gSplash; }

void ShowSplashStatus(const QString& text)
{
    if (gSplash)
        gSplash->SetStatusText(text);
}

#include "player/startup/frmVelmora.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
frmVelmora* gWorker = nullptr;
}

frmVelmora::frmVelmora(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVelmora"));
    setWindowTitle(QStringLiteral("Velmora"));
    tmrAutoDJ = new QTimer(this);
    tmrAutoDJ->setObjectName(QStringLiteral("tmrAutoDJ"));
    tmrAutoDJ->setInterval(500);
    tmrCredit = new QTimer(this);
    tmrCredit->setObjectName(QStringLiteral("tmrCredit"));
    tmrCredit->setInterval(200);
    tmsScreensaver = new QTimer(this);
    tmsScreensaver->setObjectName(QStringLiteral("tmsScreensaver"));
    tmsScreensaver->setInterval(1000);
    picTemp = new QLabel(this);
    picTemp->setObjectName(QStringLiteral("picTemp"));
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    gWorker = this;
}

frmVelmora::~frmVelmora()
{
    if (gWorker == this)
        gWorker = nullptr;
}

bool frmVelmora::Form_Load() { return true; }
void frmVelmora::Command1_Click() {}
void frmVelmora::Form_Unload() { m_unloaded = true; }
void frmVelmora::tmrAutoDJ_Timer() {}
void frmVelmora::tmrCredit_Timer() {}
void frmVelmora::tmsScreensaver_Timer() {}

frmVelmora* WorkerForm() { return gWorker; }
frmVelmora* LoadWorkerForm() { return nullptr; }
void UnloadWorkerForm() {}

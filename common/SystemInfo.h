#pragma once
// The system lines of an error report: program version, operating system,
// screen resolution class.
#include <QString>

// Screen class of the running program: 640, 800 or 1024. Written by every
// GetScreenResolution call; the player's screens pick their layouts by it.
inline int gintResolutionClass = 1024;

// The class for a screen size in pixels: 640 for at most 640 x 480, 800 for
// at most 800 x 600, 1024 for everything larger.
int ResolutionClassFor(int widthPixels, int heightPixels);
// "640x480", "800x600" or "1024x768" for a class.
QString ResolutionClassText(int resolutionClass);

// The primary screen's class as text; sets gintResolutionClass.
QString GetScreenResolution();

// What the operating system reports about itself, gathered from
// /etc/os-release and uname().
struct OsFacts {
    QString osRelease;     // content of os-release; empty when unreadable
    QString kernelName;    // uname sysname ("Linux"); empty when uname failed
    QString kernelRelease; // uname release ("6.1.0-18-amd64")
    QString kernelBuild;   // uname version ("#1 SMP PREEMPT_DYNAMIC ...")
};
OsFacts ReadOsFacts();

// One text naming the distribution with its version and the kernel:
// "Debian GNU/Linux 12 (bookworm),  Version 12,  Kernel Linux 6.1.0-18-amd64,  Build #1 SMP ..."
// "Linux (Unknown)" when nothing at all can be learnt.
QString FormatOSVersion(const OsFacts& facts);
QString GetOSVersion();

// The running program's version as major.minor.revision.
QString ProgramVersionText();

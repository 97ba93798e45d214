/*
 * Keeps one shared pointer to the installed view and hands out a do-nothing view while that
 * pointer is null.
 */
#include "configurator/library/CoverView.h"

namespace {

CoverView*& InstalledView()
{
    static CoverView* view = nullptr;
    return view;
}

} // namespace

CoverView& CurrentCoverView()
{
    static CoverView silent;
    CoverView* view = InstalledView();
    return view ? *view : silent;
}

CoverView* SetCoverView(CoverView* view)
{
    CoverView* previous = InstalledView();
    InstalledView() = view;
    return previous;
}

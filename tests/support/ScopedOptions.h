#pragma once
// The option and skin values for one scope: saves the player's settings,
// the program's shared values, the database paths and the skin values as
// they stand, and puts all of them back when the scope ends, even when an
// assertion leaves the test early. Tests set an option through the scope:
//
//     ScopedOptions options;            // a fixture member or a local
//     options.Set(gblnCrossFade, true);
//
// and read it under its own name (EXPECT_TRUE(gblnCrossFade)). Whatever the
// code under test changes (ApplySavedSettings, an option page) goes back
// too.
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "skins/SkinGlobals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace testsupport {

class ScopedOptions {
public:
    ScopedOptions()
        : m_settings(gPlayerSettings), m_program(gProgramValues), m_paths(gDatabasePaths), m_skin(gSkinValues)
    {
    }
    ~ScopedOptions()
    {
        gPlayerSettings = std::move(m_settings);
        gProgramValues = std::move(m_program);
        gDatabasePaths = std::move(m_paths);
        gSkinValues = std::move(m_skin);
    }
    ScopedOptions(const ScopedOptions&) = delete;
    ScopedOptions& operator=(const ScopedOptions&) = delete;

    // Sets one option or skin value (named as the program names it) until
    // the scope ends. A variable outside the saved values is refused: it
    // would not be put back.
    template <class T, class U>
    void Set(T& option, U&& value)
    {
        if (!Saves(&option)) {
            ADD_FAILURE() << "ScopedOptions::Set: not an option or skin value";
            return;
        }
        option = std::forward<U>(value);
    }

    // Every option and skin value back to its value at program start (the
    // database paths stay); the scope still puts back what it saved.
    void Reset() { ResetOptions(); }

private:
    template <class Whole>
    static bool Inside(const void* p, const Whole& whole)
    {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        const auto begin = reinterpret_cast<std::uintptr_t>(&whole);
        return at >= begin && at < begin + sizeof(Whole);
    }
    static bool Saves(const void* p)
    {
        return Inside(p, gPlayerSettings) || Inside(p, gProgramValues) || Inside(p, gDatabasePaths)
               || Inside(p, gSkinValues);
    }

    PlayerSettings m_settings;
    ProgramValues m_program;
    DatabasePaths m_paths;
    SkinValues m_skin;
};

} // namespace testsupport

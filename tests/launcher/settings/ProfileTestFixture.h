// A main window on a temporary game folder, with scripted dialogs and the
// option settings put back afterwards, for the profile and switch tests.
#pragma once

#include "launcher/settings/OptionSettings.h"
#include "launcher/shell/frmMain.h"
#include "shared/DebugLog.h"
#include "tests/support/CurrentDirGuard.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/TempEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Builds a real frmMain inside a temporary game folder and gives tests access to its widgets by
// object name. The process-wide options are copied while the members are initialised, before the
// constructor body creates the form. The destructor removes the form first and then writes the
// copied options back, so one test's changes don't reach the next.
class ProfileTestFixture : public ::testing::Test {
protected:
    ProfileTestFixture()
    {
        // mkpath creates missing parents, so base comes into being together with base/maps.
        QDir().mkpath(game.path() + QStringLiteral("/base/maps"));
        QDir().mkpath(game.path() + QStringLiteral("/ctf"));
        QDir::setCurrent(game.path());
        SetLauncherCommandLine(QString());
        DebugMode = false;
        // The form comes last, so that its constructor already meets the temporary folder, the
        // empty command line and debug mode off.
        form = std::make_unique<frmMain>();
    }
    ~ProfileTestFixture() override
    {
        // The form must be gone before the options are restored, or whatever it does on closing
        // could change them again.
        form.reset();
        SetLauncherCommandLine(QString());
        options.restore();
    }

    QLineEdit *edit(const char *name) const
    {
        // findChild gives null when no child has both this name and this type, so a misspelt name
        // shows up as a null pointer in the test.
        return form->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    QComboBox *combo(const char *name) const
    {
        return form->findChild<QComboBox *>(QString::fromLatin1(name));
    }
    QAbstractButton *button(const char *name) const
    {
        // QAbstractButton is the common base of push buttons, check boxes and radio buttons, so
        // one lookup serves them all.
        return form->findChild<QAbstractButton *>(QString::fromLatin1(name));
    }
    QAbstractButton *flag(int i) const
    {
        // The index is part of the object name: flag(3) looks for chkDMFlag(3).
        return form->findChild<QAbstractButton *>(QStringLiteral("chkDMFlag(%1)").arg(i));
    }
    QString path(const QString &name) const { return game.path() + QLatin1Char('/') + name; }

    // The option settings are process-wide; every test starts from the defaults.
    struct SavedOptions {
        // The initialisers read the globals at the moment a SavedOptions is constructed. An option
        // added to the launcher needs both a copy here and a line in restore.
        int16_t alwaysSave = AlwaysSave, checkAllErrors = CheckAllErrors, checkForMaps = CheckForMaps,
                autoJoin = AutoJoin, delAll = DelAllMapFiles, addID = AddIDMaps;
        bool autoCreate = AutoCreateAutoexec;
        QString inc = AlwaysIncCommand, exec = AlwaysExecCFG, cd = CDLetter;
        int16_t a0 = allow_download, a1 = allow_download_players, a2 = allow_download_models,
                a3 = allow_download_sounds, a4 = allow_download_maps, f0 = flood_msgs, f1 = flood_persecond,
                f2 = flood_waitdelay, fb = filterban;
        bool continueLaunch = ContinueLaunch;
        int launchDelay = LaunchDelay;
        void restore() const
        {
            AlwaysSave = alwaysSave, CheckAllErrors = checkAllErrors, CheckForMaps = checkForMaps;
            AutoJoin = autoJoin, DelAllMapFiles = delAll, AddIDMaps = addID, AutoCreateAutoexec = autoCreate;
            AlwaysIncCommand = inc, AlwaysExecCFG = exec, CDLetter = cd;
            allow_download = a0, allow_download_players = a1, allow_download_models = a2;
            allow_download_sounds = a3, allow_download_maps = a4;
            flood_msgs = f0, flood_persecond = f1, flood_waitdelay = f2, filterban = fb;
            ContinueLaunch = continueLaunch, LaunchDelay = launchDelay;
        }
    };

    testsupport::TempEnv env;
    testsupport::CurrentDirGuard cwd;
    QTemporaryDir game;
    testsupport::FakeDialogs dialogs;
    SavedOptions options;
    std::unique_ptr<frmMain> form;
};

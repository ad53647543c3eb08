// A temporary game folder with scripted dialogs, and the real main window on it,
// for the profile and switch tests. The rules take the window's own options and
// mod control, so nothing process-wide needs putting back.
#pragma once

#include "launcher/shell/ui/frmMain.h"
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

class ProfileTestFixture : public ::testing::Test {
protected:
    ProfileTestFixture()
    {
        QDir().mkpath(game.path() + QStringLiteral("/base/maps"));
        QDir().mkpath(game.path() + QStringLiteral("/ctf"));
        QDir::setCurrent(game.path());
        form = std::make_unique<frmMain>(RunContext());
    }
    ~ProfileTestFixture() override { form.reset(); }

    QLineEdit *edit(const char *name) const
    {
        return form->findChild<QLineEdit *>(QString::fromLatin1(name));
    }
    QComboBox *combo(const char *name) const
    {
        return form->findChild<QComboBox *>(QString::fromLatin1(name));
    }
    QAbstractButton *button(const char *name) const
    {
        return form->findChild<QAbstractButton *>(QString::fromLatin1(name));
    }
    QAbstractButton *flag(int i) const
    {
        return form->findChild<QAbstractButton *>(QStringLiteral("chkDMFlag(%1)").arg(i));
    }
    QString path(const QString &name) const { return game.path() + QLatin1Char('/') + name; }

    testsupport::TempEnv env;
    testsupport::CurrentDirGuard cwd;
    QTemporaryDir game;
    testsupport::FakeDialogs dialogs;
    std::unique_ptr<frmMain> form;
};

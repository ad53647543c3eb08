// The built plug-in: found by QPluginLoader, its factory and the contract across the library boundary.
#include "modcontract/ControlFactory.h"
#include "modcontract/ModControl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Loads the built add-in library the way a host program does and checks its metadata, the class
// names it offers and the widgets its factory makes. The controls are reached only through the
// factory and ModControl interfaces, so the casts must work across the library boundary.
const QString kLibrary = QStringLiteral(TARVEX_BIN_DIR "/libTarvexAddin.so");

TEST(AddinPluginTest, OffersBothControlsByClassNameAndNothingElse)
{
    ASSERT_TRUE(QFile::exists(kLibrary)) << kLibrary.toStdString();
    QPluginLoader loader(kLibrary);
    // The metadata can be read before instance() loads the library.
    EXPECT_EQ(loader.metaData().value(u"IID"_s).toString(), u"org.tarvex.ControlFactory/1.0"_s);
    EXPECT_EQ(
        loader.metaData().value(u"MetaData"_s).toObject().value(u"Name"_s).toString(), u"TarvexAddin"_s);
    QObject *root = loader.instance();
    ASSERT_NE(root, nullptr) << loader.errorString().toStdString();
    auto *factory = qobject_cast<ControlFactory *>(root);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->ControlClasses(),
        (QStringList { u"TarvexAddin.ReDeMpTiOn"_s, u"TarvexAddin.TarvexNumberBox"_s }));

    // The host becomes the panel's parent and so deletes it when the test ends.
    QWidget host;
    QWidget *panel = factory->CreateControl(u"TarvexAddin.ReDeMpTiOn"_s, &host);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), &host);
    ModControl *control = qobject_cast<ModControl *>(panel);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->MODDir(), u"Redemption"_s);
    EXPECT_EQ(control->ComLineBeforeMap(), u"+set b_skill  5"_s);
    EXPECT_EQ(control->DMFlags(), 0.0);

    QWidget *box = factory->CreateControl(u"TarvexAddin.TarvexNumberBox"_s, &host);
    ASSERT_NE(box, nullptr);
    // The number box is a plain widget without the mod contract, so the cast gives null.
    EXPECT_EQ(qobject_cast<ModControl *>(box), nullptr);
    EXPECT_EQ(factory->CreateControl(u"TarvexAddin.Other"_s, &host), nullptr);
    // Class names match by exact case; a miss returns null.
    EXPECT_EQ(factory->CreateControl(u"tarvexaddin.redemption"_s, &host), nullptr);
}

} // namespace

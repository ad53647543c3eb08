// Creates the add-in's controls by class name.
#include "addin/TarvexAddinFactory.h"

#include "addin/ReDeMpTiOn.h"
#include "addin/TarvexNumberBox.h"

// Maps the class names it lists to new widgets; names are compared exactly, case included, and a
// new control has to be added to both methods.
QStringList TarvexAddinFactory::ControlClasses() const
{
    return { kRedemptionClass, kNumberBoxClass };
}

QWidget *TarvexAddinFactory::CreateControl(const QString &className, QWidget *parent)
{
    if (className == kRedemptionClass) return new ReDeMpTiOn(parent);
    if (className == kNumberBoxClass) return new TarvexNumberBox(parent);
    return nullptr;
}

// Creates the add-in's controls by class name.
#pragma once

#include "modcontract/ControlFactory.h"

// Gives the add-in's two controls their class names and declares the factory that lists such names
// and creates a widget by name.
inline const QString kRedemptionClass = QStringLiteral("TarvexAddin.ReDeMpTiOn");
inline const QString kNumberBoxClass = QStringLiteral("TarvexAddin.TarvexNumberBox");

class TarvexAddinFactory : public ControlFactory {
public:
    QStringList ControlClasses() const override;
    QWidget *CreateControl(const QString &className, QWidget *parent) override;
};

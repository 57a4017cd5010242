// The scripted Dialogs facade bound to GoogleTest: a prompt the script did not
// foresee fails the test, and so does an answer left unused at the end.
#pragma once

#include "platform/ui/dialogos_roteiro.h"

#include <gtest/gtest.h>

namespace nivotest {

class Roteiro : public DialogosRoteiro {
public:
    Roteiro() : DialogosRoteiro([](const QString& m) { ADD_FAILURE() << "Dialogos: " << m.toStdString(); }) {}
    ~Roteiro() override { verificar(); }
};

} // namespace nivotest

// Small window routines shared by the programs.
#pragma once

class QWidget;

// Restores a minimized window, raises it and gives it the focus.
void trazerParaFrente(QWidget* janela);

// The main window of Nivo.
#pragma once

#include <QtWidgets/QMainWindow>

class TFrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipal(QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    // "Nivo Profissional - Controle Imobiliário - Compilação de dd/mm/yyyy".
    static QString tituloJanela();
};

// The latest main window (the original's global `FrmPrincipal`).
extern TFrmPrincipal* FrmPrincipal;

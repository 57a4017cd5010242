// The photo slideshow of one property: a borderless 800 x 600 window walking
// the rows of a photo query (`SqlFotos`: `Caminho`, the picture file, and
// `Descricao`), with automatic display every 5 seconds.
#pragma once

#include <QtWidgets/QDialog>

class QLabel;
class QTimer;
class QToolButton;

namespace db {
class Query;
}

class TFrmApresenta : public QDialog {
    Q_OBJECT
public:
    // Walks `fotos` (opened with all its rows; opened here when it is not).
    explicit TFrmApresenta(db::Query& fotos, QWidget* parent = nullptr);

    QLabel* BoxFoto = nullptr;      // 674 x 500, stretched
    QLabel* Label1 = nullptr;       // the photo's description
    QToolButton* Image9 = nullptr;  // "Exibição automática"
    QToolButton* Image10 = nullptr; // "Parar exibição automática"
    QToolButton* Image7 = nullptr;  // "Anterior"
    QToolButton* Image8 = nullptr;  // "Próxima"
    QToolButton* Image6 = nullptr;  // "Sair"
    QTimer* Timer1 = nullptr;       // 5000 ms, off at load

    // Shows the current row: nothing changes when its path is empty.
    void CarregaFoto();

public Q_SLOTS:
    void FormShow();
    void Image7Click();
    void Image8Click();
    void Image9Click();
    void Image10Click();
    void Image6Click();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QString campo(const char* nome) const;

    db::Query& m_fotos;
};

// The property screen's way in: the photos of property `imovel` in the data
// module's `SqlFotos`, the notice, then the slideshow, modally.
void apresentarFotosImovel(QWidget* parent, int imovel);

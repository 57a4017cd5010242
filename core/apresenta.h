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

    QLabel* foto() const { return m_foto; }                       // 674 x 500, stretched
    QLabel* descricao() const { return m_descricao; }             // the photo's description
    QToolButton* botaoAutomatico() const { return m_automatico; } // "Exibição automática"
    QToolButton* botaoParar() const { return m_parar; }           // "Parar exibição automática"
    QToolButton* botaoAnterior() const { return m_anterior; }     // "Anterior"
    QToolButton* botaoProxima() const { return m_proxima; }       // "Próxima"
    QToolButton* botaoSair() const { return m_sair; }             // "Sair"
    QTimer* temporizador() const { return m_temporizador; }       // 5000 ms, off at load

    // Shows the current row: nothing changes when its path is empty.
    void carregarFoto();

public Q_SLOTS:
    // On showing: the first photo.
    void mostrarPrimeira();
    void anterior();
    void proxima();
    // Starts (and stops) the automatic display.
    void iniciarExibicao();
    void pararExibicao();
    void sair();
    // A tick of the automatic display: the next photo, or the end notice
    // when the description did not change.
    void avancarAutomatico();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QString campo(const char* nome) const;

    db::Query& m_fotos;
    QLabel* m_foto = nullptr;
    QLabel* m_descricao = nullptr;
    QToolButton* m_automatico = nullptr;
    QToolButton* m_parar = nullptr;
    QToolButton* m_anterior = nullptr;
    QToolButton* m_proxima = nullptr;
    QToolButton* m_sair = nullptr;
    QTimer* m_temporizador = nullptr;
};

// The property screen's way in: the photos of property `imovel` in the data
// module's `SqlFotos`, the notice, then the slideshow, modally.
void apresentarFotosImovel(QWidget* parent, int imovel);

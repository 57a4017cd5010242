// The update panel of the main window ("Atualizando o Nivo"): it covers the
// window while the updater downloads, with a turning picture and the caption
// "Atualizando" gaining a dot every other second.
#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>

class QLabel;
class QTimer;

// One second of the animation: which picture to show and the caption after it.
class AnimacaoAtualizando {
public:
    // The picture number to show now; advances the count and the caption.
    int passo();
    int numero() const { return m_n; }
    const QString& legenda() const { return m_legenda; }

private:
    int m_n = 0;
    QString m_legenda = QStringLiteral("Atualizando");
};

class TPnAtualiza : public QFrame {
    Q_OBJECT
public:
    // Covers `janela` (its parent) whenever it is shown. Starts hidden.
    explicit TPnAtualiza(QWidget* janela);

    // The pictures of the animation (six by default, drawn here).
    void setImagens(const QList<QPixmap>& imagens);
    const AnimacaoAtualizando& animacao() const { return m_animacao; }

    QLabel* imagem() const { return m_imagem; }
    QLabel* legenda() const { return m_legenda; }           // "Atualizando"
    QLabel* aviso() const { return m_aviso; }               // "Aguarde"
    QTimer* temporizador() const { return m_temporizador; } // 1 s

public Q_SLOTS:
    // One second of the animation: the next picture and the caption.
    void animar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;

private:
    void cobrirJanela();

    QList<QPixmap> m_imagens;
    AnimacaoAtualizando m_animacao;
    QLabel* m_imagem = nullptr;
    QLabel* m_legenda = nullptr;
    QLabel* m_aviso = nullptr;
    QTimer* m_temporizador = nullptr;
};

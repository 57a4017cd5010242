// The player of the property's videos: the picture and the "Reproduzir",
// "Pausar" and "Parar" buttons under the video list. A file is checked to
// exist and to be a video before the player gets it; a file the player cannot
// read (a damaged file, a codec the machine lacks, no media support at all)
// gives the clerk a message in Portuguese, never a crash. Nothing is ever run:
// the file is only handed to Qt Multimedia.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QMediaPlayer;
class QPushButton;
class QVideoWidget;

namespace imoveis {

class ReprodutorVideo : public QWidget {
    Q_OBJECT
public:
    explicit ReprodutorVideo(QWidget* pai = nullptr);
    ~ReprodutorVideo() override;

    // Loads `caminho` and starts it; false (and the message shown) when the
    // file is missing or not a video.
    bool reproduzir(const QString& caminho);
    void pausar();
    void parar();

    // "Tela Cheia": the video plays on the large panel, which covers the
    // window; a click on it brings the picture back to the small player,
    // rewound and playing.
    void telaCheia();
    void voltarDaTelaCheia();

    QString arquivo() const { return m_arquivo; }
    bool tocando() const;
    QPushButton* botaoReproduzir() const { return m_reproduzir; }
    QPushButton* botaoPausar() const { return m_pausar; }
    QPushButton* botaoParar() const { return m_parar; }
    QPushButton* botaoTelaCheia() const { return m_telaCheia; }
    // The large panel (nullptr until first used) and where the picture goes now.
    QWidget* painelGrande() const { return m_painelGrande; }
    QVideoWidget* videoPequeno() const { return m_video; }
    QVideoWidget* videoGrande() const { return m_videoGrande; }
    QObject* saidaAtual() const;
    QMediaPlayer* player() const { return m_player; }

    // The messages the clerk may see.
    static QString textoArquivoInvalido(const QString& caminho);
    static QString textoNaoReproduz(const QString& caminho, const QString& motivo);

signals:
    // The "Reproduzir" button: the screen answers with the chosen row's file.
    void reproduzirPedido();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void falhou(const QString& motivo);

    QMediaPlayer* m_player = nullptr;
    QVideoWidget* m_video = nullptr;
    QPushButton* m_reproduzir = nullptr;
    QPushButton* m_pausar = nullptr;
    QPushButton* m_parar = nullptr;
    QPushButton* m_telaCheia = nullptr;
    QWidget* m_painelGrande = nullptr;
    QVideoWidget* m_videoGrande = nullptr;
    QString m_arquivo;
    bool m_avisado = false; // one message per file
};

} // namespace imoveis

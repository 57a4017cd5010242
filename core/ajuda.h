// "Manual do Nivo": the user manual installed with the program, shown in the
// program's own window (a text browser over the HTML files), so it opens on
// any machine, with or without a web browser. Links between the manual's pages
// stay in the window, with "Voltar", "Avançar" and "Início"; an address outside
// the manual (http, mailto) goes to the system's browser, as a link in a page
// would.
#pragma once

#include "platform/ui/janela_modulo.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

class QTextBrowser;
class QPushButton;

class TFrmAjuda : public ui::JanelaModulo {
    Q_OBJECT
public:
    // `inicio` is the manual's first page (manual/index.html in the program folder).
    TFrmAjuda(QWidget* pai, const QString& inicio);
    ~TFrmAjuda() override;

    QTextBrowser* navegador() const { return m_texto; }
    QPushButton* botaoVoltar() const { return m_voltar; }
    QPushButton* botaoAvancar() const { return m_avancar; }
    QPushButton* botaoInicio() const { return m_inicio; }

    // The page shown.
    QUrl pagina() const;

public slots:
    void voltar();
    void avancar();
    void irAoInicio();

private:
    void abrirLink(const QUrl& url);
    QTextBrowser* m_texto = nullptr;
    QPushButton* m_voltar = nullptr;
    QPushButton* m_avancar = nullptr;
    QPushButton* m_inicio = nullptr;
    QUrl m_paginaInicial;
};

// The manual's first page under the program folder `pasta` (with its trailing
// separator): manual/index.html, which "Manual Nivo.htm" leads to; empty when
// it is not installed there.
QString paginaInicialDoManual(const QString& pasta);

// The latest manual window.
extern TFrmAjuda* FrmAjuda;

#include "updater/janela.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // A framed window with a Portuguese title, in the desktop's colours: the
    // clerk can move it, find it in the task bar and bring it to the front.
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Migrel – Atualização do banco de dados"));
    setFixedSize(688, 453);

    m_titulo = new QLabel(QStringLiteral("Migrel — atualizando o banco de dados do Nivo..."), this);
    QFont f = m_titulo->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    m_titulo->setFont(f);
    m_titulo->setWordWrap(true);

    m_progresso = new QProgressBar(this);
    m_progresso->setRange(0, 0);

    m_relato = new QPlainTextEdit(this);
    m_relato->setObjectName(QStringLiteral("Memo1"));
    m_relato->setReadOnly(true);
    m_relato->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    m_fechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_fechar->setObjectName(QStringLiteral("Button1"));
    m_fechar->setEnabled(false);
    connect(m_fechar, &QPushButton::clicked, this, &TForm1::fechar);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 16);
    l->addWidget(m_titulo);
    l->addWidget(m_progresso);
    l->addWidget(m_relato, 1);
    l->addWidget(m_fechar, 0, Qt::AlignRight);
}

void TForm1::acrescentarLinha(const QString& linha)
{
    m_relato->appendPlainText(linha);
    // The update runs on this thread: let the window paint each line.
    QCoreApplication::processEvents();
}

void TForm1::mostrarProgresso(int feito, int total)
{
    m_progresso->setRange(0, total > 0 ? total : 1);
    m_progresso->setValue(feito);
    QCoreApplication::processEvents();
}

void TForm1::mostrarLista(const QString& arquivo)
{
    m_lista = true;
    m_arquivoLista = arquivo;
}

void TForm1::concluir(bool sucesso)
{
    QString titulo = sucesso ? QStringLiteral("Migrel — atualização concluída.")
                             : QStringLiteral("Migrel — a atualização não foi concluída: veja as mensagens.");
    if (mostraLista())
        titulo += m_arquivoLista.isEmpty()
                      ? QStringLiteral(" Leia a lista dos registros sem vínculo com o boleto e feche a janela.")
                      : QStringLiteral(" Leia a lista dos registros sem vínculo com o boleto (gravada também em "
                                       "\"%1\") e feche a janela.")
                            .arg(QDir::toNativeSeparators(m_arquivoLista));
    m_titulo->setText(titulo);
    // The bar fills only when the update is done; a refusal or failure leaves
    // it at the steps that were run (empty when none was).
    if (m_progresso->maximum() == 0) {
        m_progresso->setRange(0, 1);
        m_progresso->setValue(0);
    }
    if (sucesso)
        m_progresso->setValue(m_progresso->maximum());
    m_fechar->setEnabled(true);
    m_fechar->setFocus();
}

QString TForm1::textoRelato() const
{
    return m_relato->toPlainText();
}

QString TForm1::textoTitulo() const
{
    return m_titulo->text();
}

void TForm1::agendarFechamento(int segundos, bool mesmoComLista)
{
    if (mostraLista() && !mesmoComLista)
        return;
    QTimer::singleShot(qMax(0, segundos) * 1000, this, &QWidget::close);
}

void TForm1::fechar()
{
    close();
}

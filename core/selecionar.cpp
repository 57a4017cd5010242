#include "core/selecionar.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/log_erros.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"

#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

db::Table* TabelaAdicional = nullptr;
QString CampoAdicional;
TFrmSelecionar* FrmSelecionar = nullptr;

namespace {

const QChar CR(u'\r');

} // namespace

namespace adicional {

QStringList nomes(const QString& texto)
{
    QStringList r;
    QString atual;
    for (qsizetype i = 1; i < texto.size(); ++i) {
        if (texto.at(i) == CR) {
            r << atual;
            atual.clear();
        } else {
            atual += texto.at(i);
        }
    }
    r << atual;
    return r;
}

QString comNome(const QString& texto, const QString& nome)
{
    return texto + CR + nome;
}

QString semNome(const QString& texto, const QString& nome)
{
    // A whole entry: removing "Ana" leaves "Anabela" alone.
    const QString entrada = CR + nome;
    for (qsizetype i = texto.indexOf(entrada); i >= 0; i = texto.indexOf(entrada, i + 1)) {
        const qsizetype fim = i + entrada.size();
        if (fim == texto.size() || texto.at(fim) == CR) {
            QString r = texto;
            r.remove(i, entrada.size());
            return r;
        }
    }
    return texto;
}

} // namespace adicional

TFrmSelecionar::TFrmSelecionar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelecionar"));
    setWindowTitle(QStringLiteral("Adicional"));
    setModal(true);

    m_instrucao = new QLabel(QStringLiteral("Informe o nome do cliente e adicione-o"), this);
    m_instrucao->setObjectName(QStringLiteral("FrmAdicional"));
    m_cliente = new ui::ComboLookup(this);
    m_cliente->setObjectName(QStringLiteral("DBLookupComboBox1"));
    if (dmDados) {
        db::Table& clientes = *dmDados->TblCliente;
        if (!clientes.active())
            clientes.open();
        m_cliente->setLista(clientes, campos::Clientes::Codigo, campos::Clientes::Nome);
    }
    m_adicionar = new QPushButton(QStringLiteral("+"), this);
    m_adicionar->setObjectName(QStringLiteral("SpeedButton1")); // SpeedButton1Click: adicionar()
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("ListBox1"));
    m_remover = new QPushButton(QStringLiteral("-"), this);
    m_remover->setObjectName(QStringLiteral("SpeedButton2")); // SpeedButton2Click: remover()

    auto* escolha = new QHBoxLayout;
    escolha->addWidget(m_cliente, 1);
    escolha->addWidget(m_adicionar);
    auto* remover = new QHBoxLayout;
    remover->addStretch();
    remover->addWidget(m_remover);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_instrucao);
    layout->addLayout(escolha);
    layout->addWidget(m_lista, 1);
    layout->addLayout(remover);
    resize(269, 366);

    connect(m_adicionar, &QPushButton::clicked, this, &TFrmSelecionar::adicionar);
    connect(m_remover, &QPushButton::clicked, this, &TFrmSelecionar::remover);
    FrmSelecionar = this;
}

void TFrmSelecionar::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        recarregar(); // FormShow
}

void TFrmSelecionar::carregarLista(QListWidget* lista, db::Table* tabela, const QString& campo)
{
    lista->clear();
    if (!tabela)
        return;
    try {
        tabela->refresh();
        lista->addItems(adicional::nomes(tabela->campo(campo).asString()));
    } catch (const std::exception&) {
        // What could be read stays listed.
    }
    try {
        tabela->edit();
    } catch (const std::exception& e) {
        logerros::registrarIgnorado(QStringLiteral("Seleção: voltar à edição"), e);
    }
}

void TFrmSelecionar::recarregar()
{
    carregarLista(m_lista, TabelaAdicional, CampoAdicional);
}

void TFrmSelecionar::adicionar()
{
    if (TabelaAdicional) {
        try {
            db::Table& t = *TabelaAdicional;
            t.edit();
            db::Field& f = t.campo(CampoAdicional);
            f.setAsString(adicional::comNome(f.asString(), m_cliente->currentText()));
            t.post();
            t.edit();
        } catch (const std::exception&) {
            // As the list shows what could be saved.
        }
    }
    carregarLista(m_lista, TabelaAdicional, CampoAdicional);
}

void TFrmSelecionar::remover()
{
    if (!dialogos().simNao(QStringLiteral("Confirma a remoção?")))
        return;
    if (TabelaAdicional) {
        const QListWidgetItem* item = m_lista->currentItem();
        if (!item) {
            carregarLista(m_lista, TabelaAdicional, CampoAdicional);
            return;
        }
        const QString nome = item->text();
        try {
            db::Table& t = *TabelaAdicional;
            t.edit();
            db::Field& f = t.campo(CampoAdicional);
            f.setAsString(adicional::semNome(f.asString(), nome));
            t.post();
            t.edit();
        } catch (const std::exception& e) {
            logerros::registrarIgnorado(QStringLiteral("Seleção: retirar o nome adicional"), e);
        }
    }
    carregarLista(m_lista, TabelaAdicional, CampoAdicional);
}

void abrirSelecionar(QWidget* parent, db::Table& tabela, const QString& campo)
{
    if (!FrmSelecionar)
        new TFrmSelecionar(parent);
    TabelaAdicional = &tabela;
    CampoAdicional = campo;
    FrmSelecionar->exec();
}

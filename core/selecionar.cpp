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

    FrmAdicional = new QLabel(QStringLiteral("Informe o nome do cliente e adicione-o"), this);
    FrmAdicional->setObjectName(QStringLiteral("FrmAdicional"));
    DBLookupComboBox1 = new ui::ComboLookup(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    if (dmDados) {
        db::Table& clientes = *dmDados->TblCliente;
        if (!clientes.active())
            clientes.open();
        DBLookupComboBox1->setLista(clientes, campos::Clientes::Codigo, campos::Clientes::Nome);
    }
    SpeedButton1 = new QPushButton(QStringLiteral("+"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    SpeedButton2 = new QPushButton(QStringLiteral("-"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));

    auto* escolha = new QHBoxLayout;
    escolha->addWidget(DBLookupComboBox1, 1);
    escolha->addWidget(SpeedButton1);
    auto* remover = new QHBoxLayout;
    remover->addStretch();
    remover->addWidget(SpeedButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrmAdicional);
    layout->addLayout(escolha);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(remover);
    resize(269, 366);

    connect(SpeedButton1, &QPushButton::clicked, this, &TFrmSelecionar::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFrmSelecionar::SpeedButton2Click);
    FrmSelecionar = this;
}

void TFrmSelecionar::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!evento->spontaneous())
        FormShow();
}

void TFrmSelecionar::CarregarLista(QListWidget* lista, db::Table* tabela, const QString& campo)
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

void TFrmSelecionar::FormShow()
{
    CarregarLista(ListBox1, TabelaAdicional, CampoAdicional);
}

void TFrmSelecionar::SpeedButton1Click()
{
    if (TabelaAdicional) {
        try {
            db::Table& t = *TabelaAdicional;
            t.edit();
            db::Field& f = t.campo(CampoAdicional);
            f.setAsString(adicional::comNome(f.asString(), DBLookupComboBox1->currentText()));
            t.post();
            t.edit();
        } catch (const std::exception&) {
            // As the list shows what could be saved.
        }
    }
    CarregarLista(ListBox1, TabelaAdicional, CampoAdicional);
}

void TFrmSelecionar::SpeedButton2Click()
{
    if (!dialogos().simNao(QStringLiteral("Confirma a remoção?")))
        return;
    if (TabelaAdicional) {
        const QListWidgetItem* item = ListBox1->currentItem();
        if (!item) {
            CarregarLista(ListBox1, TabelaAdicional, CampoAdicional);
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
    CarregarLista(ListBox1, TabelaAdicional, CampoAdicional);
}

void abrirSelecionar(QWidget* parent, db::Table& tabela, const QString& campo)
{
    if (!FrmSelecionar)
        new TFrmSelecionar(parent);
    TabelaAdicional = &tabela;
    CampoAdicional = campo;
    FrmSelecionar->exec();
}

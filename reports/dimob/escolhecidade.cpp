#include "reports/dimob/escolhecidade.h"

#include "reports/dimob/texto_fiscal.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmEscolheCidade::TFrmEscolheCidade(const fiscal::TabelaMunicipios& tabela, const QString& cidade, QWidget* pai)
    : QDialog(pai), m_tabela(tabela)
{
    setObjectName(QStringLiteral("FrmEscolheCidade"));
    setWindowTitle(QStringLiteral("Escolha a Cidade"));
    resize(420, 480);
    auto* v = new QVBoxLayout(this);
    auto* aviso = new QLabel(QStringLiteral("CIDADE NÃO ENCONTRADA"), this);
    aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    v->addWidget(aviso);
    m_procurada = new QLabel(QStringLiteral("Cidade: %1").arg(cidade), this);
    v->addWidget(m_procurada);
    v->addWidget(new QLabel(QStringLiteral("Selecione a cidade"), this));
    m_busca = new QLineEdit(this);
    m_busca->setObjectName(QStringLiteral("Edit1")); // Edit1Change: procurar()
    v->addWidget(m_busca);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(QStringLiteral("DBGrid1")); // the single column "Município"
    for (const fiscal::Municipio& m : tabela.linhas())
        m_lista->addItem(m.nome);
    v->addWidget(m_lista, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    m_escolher = new QPushButton(QStringLiteral("Escolher"), this);
    h->addWidget(m_escolher);
    v->addLayout(h);
    connect(m_busca, &QLineEdit::textChanged, this, &TFrmEscolheCidade::procurar);
    connect(m_escolher, &QPushButton::clicked, this, &TFrmEscolheCidade::escolher);
    connect(m_lista, &QListWidget::itemDoubleClicked, this, [this] { escolher(); });
    procurar(fiscal::TiraAcentos(cidade).left(3));
}

void TFrmEscolheCidade::procurar(const QString& texto)
{
    const QString chave = fiscal::chaveMunicipio(texto);
    const auto& linhas = m_tabela.linhas();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (fiscal::chaveMunicipio(linhas[i].nome).startsWith(chave)) {
            m_lista->setCurrentRow(int(i));
            return;
        }
    }
}

void TFrmEscolheCidade::escolher()
{
    const int i = m_lista->currentRow();
    if (i < 0 || i >= m_tabela.linhas().size())
        return;
    m_escolhido = m_tabela.linhas()[i].codigo;
    accept();
}

#include "reports/sped/sped.h"

#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/os/relogio.h"
#include "platform/ui/dialogos.h"
#include "reports/dimob/texto_fiscal.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmSped* FrmSped = nullptr;

namespace {

QString pastaDocumentos()
{
    const QString p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return p.isEmpty() ? QDir::homePath() : p;
}

const QStringList kTermos = {
    QStringLiteral("LEIA ANTES DE GERAR O ARQUIVO"),
    QString(),
    QStringLiteral("A geração do arquivo Sped transmite todos os dados do período selecionado."),
    QString(),
    QStringLiteral("A responsabilidade por tais dados é unica e exclusiva da empresa geradora.  Esta ferramenta apenas "
                   "auxilia este processo, isentando totalmente a empresa desenvolvedora do sistema."),
    QString(),
    QStringLiteral("O arquivo gerado não é visualmente interpretado.  Este deve ser importado pelo sistema Sped "
                   "correspondente ou pelo seu escritório."),
    QString(),
    QStringLiteral("Antes da transmissão esse arquivo deve ser auditado a fim de evitar problemas de inconsistências, "
                   "como alíquotas, impostos, taxas e outros índices."),
    QString(),
    QStringLiteral("A responsabilidade pelas informações inseridas no sistema é da empresa emissora do Sped."),
    QString(),
    QStringLiteral("A geração leva algum tempo, seja paciente."),
};

} // namespace

TFrmSped::TFrmSped(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmSped"), QStringLiteral("Sped"), {820, 700}), m_ultima(this, FrmSped)
{
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("De"), this));
    m_de = new QDateEdit(relogio::hoje(), this);
    m_de->setObjectName(QStringLiteral("DateTimePicker1"));
    m_de->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_de->setCalendarPopup(true);
    topo->addWidget(m_de);
    topo->addWidget(new QLabel(QStringLiteral("Até"), this));
    m_ate = new QDateEdit(relogio::hoje(), this);
    m_ate->setObjectName(QStringLiteral("DateTimePicker2"));
    m_ate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_ate->setCalendarPopup(true);
    topo->addWidget(m_ate);
    topo->addWidget(new QLabel(QStringLiteral("Versão do leiaute"), this));
    m_versao = new QLabel(this);
    m_versao->setObjectName(QStringLiteral("VersaoLeiaute"));
    topo->addWidget(m_versao, 1);
    v->addLayout(topo);
    auto* versoes = new QLabel(sped::kVersoes, this);
    versoes->setObjectName(QStringLiteral("Versoes"));
    versoes->setWordWrap(true);
    v->addWidget(versoes);

    auto* salvar = new QHBoxLayout;
    salvar->addWidget(new QLabel(QStringLiteral("Salvar em"), this));
    m_arquivo = new QLineEdit(this);
    m_arquivo->setObjectName(QStringLiteral("JvFilenameEdit1")); // JvFilenameEdit1Change: completarArquivo()
    m_arquivo->setPlaceholderText(QDir::toNativeSeparators(pastaDocumentos()) + QDir::separator() +
                                  QStringLiteral("sped.txt"));
    salvar->addWidget(m_arquivo, 1);
    auto* procurar = new QPushButton(QStringLiteral("..."), this);
    procurar->setToolTip(QStringLiteral("Escolher o arquivo"));
    salvar->addWidget(procurar);
    v->addLayout(salvar);

    auto* cont = new QGroupBox(QStringLiteral("Dados do Contador"), this);
    auto* g = new QGridLayout(cont);
    struct Campo {
        const char* papel;
        const char* componente;
        const char* rotulo;
    };
    const Campo campos[] = {
        {"nome", "TxtContador", "Nome do contador"},
        {"cpf", "TxtCPF", "CPF"},
        {"crc", "TxtCRC", "CRC"},
        {"cnpj", "TxtCnpj", "CNPJ"},
        {"endereco", "TxtEndereco", "Endereço"},
        {"numero", "TxtNumero", "Nº"},
        {"complemento", "TxtComplemento", "Complemento"},
        {"bairro", "TxtBairro", "Bairro"},
        {"cep", "TxtCep", "Cep"},
        {"municipio", "TxtMunicipio", "Cód. Município"},
    };
    int i = 0;
    for (const Campo& c : campos) {
        auto* e = new QLineEdit(cont);
        e->setObjectName(QString::fromLatin1(c.componente));
        m_contador.insert(QString::fromLatin1(c.papel), e);
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo), cont), i / 2, (i % 2) * 2);
        g->addWidget(e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    m_contador.value(QStringLiteral("municipio"))->setMaxLength(7);
    v->addWidget(cont);

    m_termos = new QPlainTextEdit(this);
    m_termos->setObjectName(QStringLiteral("Memo2"));
    m_termos->setReadOnly(true);
    m_termos->setPlainText(kTermos.join(u'\n'));
    v->addWidget(m_termos, 1);
    m_concordo = new QCheckBox(QStringLiteral("Li e concordo"), this);
    m_concordo->setObjectName(QStringLiteral("CheckBox1"));
    v->addWidget(m_concordo);

    v->addWidget(new QLabel(QStringLiteral("Progresso"), this));
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("JvXPProgressBar1"));
    m_progresso->setRange(0, 1);
    m_progresso->setValue(0);
    v->addWidget(m_progresso);
    v->addWidget(new QLabel(QStringLiteral("AVISOS IMPORTANTES"), this));
    m_avisos = new QPlainTextEdit(this);
    m_avisos->setObjectName(QStringLiteral("Memo3"));
    m_avisos->setReadOnly(true);
    v->addWidget(m_avisos, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    m_gerar = new QPushButton(QStringLiteral("Apurar e Gerar Arquivo"), this);
    m_gerar->setObjectName(QStringLiteral("Button1")); // Button1Click: gerarArquivo()
    botoes->addWidget(m_gerar);
    v->addLayout(botoes);

    connect(m_gerar, &QPushButton::clicked, this, &TFrmSped::gerarArquivo);
    connect(m_de, &QDateEdit::dateChanged, this, &TFrmSped::mostrarVersao);
    connect(m_ate, &QDateEdit::dateChanged, this, &TFrmSped::mostrarVersao);
    mostrarVersao();
    connect(m_arquivo, &QLineEdit::editingFinished, this, &TFrmSped::completarArquivo);
    connect(procurar, &QPushButton::clicked, this, &TFrmSped::escolherArquivo);
}

sped::Parametros TFrmSped::parametros() const
{
    sped::Parametros p;
    p.de = m_de->date();
    p.ate = m_ate->date();
    p.concordo = m_concordo->isChecked();
    auto t = [this](const char* papel) { return m_contador.value(QString::fromLatin1(papel))->text(); };
    p.contador = {t("nome"),   t("cpf"),         t("crc"),    t("cnpj"), t("endereco"),
                  t("numero"), t("complemento"), t("bairro"), t("cep"),  t("municipio")};
    return p;
}

void TFrmSped::mostrarVersao()
{
    const QString v = sped::versaoDoPeriodo(m_de->date(), m_ate->date());
    if (v.isEmpty()) {
        m_versao->setText(QStringLiteral("nenhuma para este período (veja abaixo)"));
        return;
    }
    for (const sped::Versao& x : sped::versoes())
        if (x.codigo == v)
            m_versao->setText(x.fim.isValid() ? QStringLiteral("%1 (períodos de %2 a %3)")
                                                    .arg(v, x.inicio.toString(QStringLiteral("dd/MM/yyyy")),
                                                         x.fim.toString(QStringLiteral("dd/MM/yyyy")))
                                              : QStringLiteral("%1 (períodos a partir de %2)")
                                                    .arg(v, x.inicio.toString(QStringLiteral("dd/MM/yyyy"))));
}

QString TFrmSped::caminhoArquivo() const
{
    const QString nome = m_arquivo->text().trimmed();
    if (nome.isEmpty())
        return {};
    const QFileInfo info(nome);
    const QString completo = info.isAbsolute() ? nome : QDir(pastaDocumentos()).filePath(nome);
    return fiscal::comExtensaoTxt(completo);
}

void TFrmSped::completarArquivo()
{
    const QString t = m_arquivo->text().trimmed();
    const QString com = fiscal::comExtensaoTxt(t);
    if (com != t)
        m_arquivo->setText(com);
}

void TFrmSped::escolherArquivo()
{
    const QString escolhido = dialogos().salvarArquivo(QStringLiteral("Salvar arquivo Sped"),
                                                       QStringLiteral("Sped (*.txt)"), pastaDocumentos());
    if (!escolhido.isEmpty())
        m_arquivo->setText(fiscal::comExtensaoTxt(escolhido));
}

void TFrmSped::gerarArquivo()
{
    dialogos().informacao(sped::kAguarde);
    m_avisos->clear();
    const sped::Parametros p = parametros();
    const QString invalido = sped::validar(p);
    if (!invalido.isEmpty()) {
        dialogos().aviso(invalido);
        return;
    }
    const QString caminho = caminhoArquivo();
    if (caminho.isEmpty()) {
        dialogos().aviso(QStringLiteral("Informe o nome do arquivo em \"Salvar em\"."));
        return;
    }
    m_progresso->setRange(0, 0);
    QApplication::processEvents();
    sped::Resultado r;
    try {
        r = sped::gerar(dmDados->banco(), p);
    } catch (const db::Erro& e) {
        m_progresso->setRange(0, 1);
        dialogos().erro(QStringLiteral("Não foi possível ler os dados do Sped: %1").arg(e.mensagem()));
        return;
    }
    m_progresso->setRange(0, 1);
    m_progresso->setValue(1);
    if (!r.impedimento.isEmpty()) {
        dialogos().aviso(r.impedimento);
        return;
    }
    m_avisos->setPlainText(r.avisos.join(u'\n'));
    const QString falha = fiscal::gravarArquivo(caminho, r.linhas);
    if (!falha.isEmpty()) {
        dialogos().erro(falha);
        return;
    }
    if (r.avisos.isEmpty())
        dialogos().informacao(sped::kSucesso);
    else
        dialogos().aviso(QStringLiteral("O arquivo foi gravado, mas há %1 aviso(s) em \"AVISOS IMPORTANTES\". Confira "
                                        "os dados antes de transmiti-lo.")
                             .arg(r.avisos.size()));
}

#include "reports/dimob/dimob.h"

#include "modelo/dm.h"
#include "modelo/sessao.h"
#include "platform/db/erro.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "reports/dimob/dimob_sql.h"
#include "reports/dimob/escolhecidade.h"
#include "reports/dimob/municipios.h"
#include "reports/dimob/texto_fiscal.h"
#include "rentals/pessoas/empresa_relatorios.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TFrmDimob* FrmDimob = nullptr;

namespace {

const QString kTitulo = QStringLiteral("Nivo Profissional");

void preencherLista(QComboBox* c, const QList<dimobsql::Opcao>& opcoes, bool comTodos)
{
    c->clear();
    c->addItem(comTodos ? QStringLiteral("(todos)") : QString());
    for (const auto& o : opcoes)
        c->addItem(o.nome, o.codigo);
}

std::optional<double> escolha(const QComboBox* c)
{
    const QVariant v = c->currentData();
    return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

} // namespace

TFrmDimob::TFrmDimob(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmDimob"), QStringLiteral("Exportação DIMOB"), {900, 700}),
      m_ultima(this, FrmDimob)
{
    montar();
    m_interacao.escolherCidade = [this](const QString& c) { return escolherCidade(c); };
    m_interacao.comissao = [this](qint64 imovel) -> std::optional<Currency> {
        const QString pergunta = QStringLiteral("Informe o valor da comissão de venda para o imóvel %1").arg(imovel);
        for (;;) {
            const auto texto = dialogos().entrada(kTitulo, pergunta, QString());
            if (!texto)
                return std::nullopt;
            if (auto v = dimob::lerComissao(*texto))
                return v;
            dialogos().aviso(
                QStringLiteral("\"%1\" não é um valor. Digite a comissão em reais, por exemplo 1.500,00.").arg(*texto));
        }
    };
}

TFrmDimob::~TFrmDimob() = default;

void TFrmDimob::montar()
{
    auto* v = new QVBoxLayout(this);
    auto edit = [this](const QString& papel, const char* componente, const QString& mascara = {}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(componente));
        if (!mascara.isEmpty())
            e->setInputMask(mascara);
        m_edits.insert(papel, e);
        return e;
    };
    auto marca = [this](const QString& papel, const char* componente, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(componente));
        m_marcas.insert(papel, c);
        return c;
    };
    auto data = [this](const QString& papel, const char* componente) {
        auto* d = new ui::EditData(this);
        d->setObjectName(QString::fromLatin1(componente));
        m_datas.insert(papel, d);
        return d;
    };
    auto lista = [this](const QString& papel, const char* componente) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(componente));
        m_listas.insert(papel, c);
        return c;
    };

    // The declarant.
    auto* dec = new QGroupBox(QStringLiteral("Declarante"), this);
    auto* g = new QGridLayout(dec);
    auto rotulo = [dec](const QString& t) { return new QLabel(t, dec); };
    g->addWidget(rotulo(QStringLiteral("Ano Calendário")), 0, 0);
    g->addWidget(edit(QStringLiteral("ano"), "MaskEdit7", QStringLiteral("9999")), 0, 1);
    g->addWidget(rotulo(QStringLiteral("CNPJ Declarante")), 0, 2);
    g->addWidget(edit(QStringLiteral("cnpj"), "MaskEdit8", QStringLiteral("99999999999999")), 0, 3);
    g->addWidget(marca(QStringLiteral("retificadora"), "CheckBox4", QStringLiteral("Retificadora")), 1, 0);
    g->addWidget(rotulo(QStringLiteral("Nº Recibo (se retificadora)")), 1, 2);
    g->addWidget(edit(QStringLiteral("recibo"), "MaskEdit9", QString(22, u'9')), 1, 3);
    g->addWidget(rotulo(QStringLiteral("Nome Empresarial")), 2, 0);
    g->addWidget(edit(QStringLiteral("nome"), "Edit1"), 2, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("CPF do responsável pelo CNPJ")), 3, 0);
    g->addWidget(edit(QStringLiteral("cpf"), "MaskEdit12", QStringLiteral("99999999999")), 3, 1);
    g->addWidget(rotulo(QStringLiteral("Endereço completo")), 4, 0);
    g->addWidget(edit(QStringLiteral("endereco"), "MaskEdit13"), 4, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("UF")), 5, 0);
    g->addWidget(edit(QStringLiteral("uf"), "MaskEdit14", QStringLiteral("aa")), 5, 1);
    g->addWidget(rotulo(QStringLiteral("Cidade")), 5, 2);
    g->addWidget(edit(QStringLiteral("cidade"), "MaskEdit17"), 5, 3);
    // The four-digit code of the tax authority's own municipality table (not
    // the IBGE's seven digits); looked up again from the city when the file is made.
    g->addWidget(rotulo(QStringLiteral("Cód. Município (tabela da Receita Federal)")), 6, 0);
    g->addWidget(edit(QStringLiteral("municipio"), "MaskEdit15", QStringLiteral("9999")), 6, 1);
    g->addWidget(rotulo(QStringLiteral("Cep do Município")), 6, 2);
    g->addWidget(edit(QStringLiteral("cep"), "MaskEdit16", QStringLiteral("99999999")), 6, 3);
    v->addWidget(dec);

    auto* esp = new QGroupBox(QStringLiteral("Situação Especial"), this);
    auto* he = new QHBoxLayout(esp);
    he->addWidget(marca(QStringLiteral("situacaoEspecial"), "CheckBox5", QStringLiteral("Situação Especial")));
    he->addWidget(new QLabel(QStringLiteral("Dt. Evento "), esp));
    he->addWidget(edit(QStringLiteral("dataEvento"), "MaskEdit10", QStringLiteral("99/99/9999")));
    he->addWidget(new QLabel(QStringLiteral("Código"), esp));
    he->addWidget(edit(QStringLiteral("codigo"), "MaskEdit11", QStringLiteral("99")));
    v->addWidget(esp);

    // The three sections.
    struct Grupo {
        QString titulo, papel;
        const char *exportar, *de, *ate, *status;
    };
    const Grupo grupos[] = {
        {QStringLiteral("Locação"), QStringLiteral("locacao"), "CheckBox1", "MaskEdit1", "MaskEdit2",
         "DBLookupComboBox1"},
        {QStringLiteral("Loteamentos"), QStringLiteral("loteamentos"), "CheckBox3", "MaskEdit5", "MaskEdit6",
         "DBLookupComboBox2"},
        {QStringLiteral("Intermediação Venda"), QStringLiteral("vendas"), "CheckBox2", "MaskEdit3", "MaskEdit4",
         "DBLookupComboBox3"},
    };
    auto* secoes = new QHBoxLayout;
    for (const Grupo& gr : grupos) {
        auto* box = new QGroupBox(gr.titulo, this);
        auto* f = new QFormLayout(box);
        f->addRow(marca(gr.papel, gr.exportar, QStringLiteral("Exportar")));
        f->addRow(QStringLiteral("De"), data(gr.papel + QStringLiteral("De"), gr.de));
        f->addRow(QStringLiteral("Até"), data(gr.papel + QStringLiteral("Ate"), gr.ate));
        const QString papelStatus = QStringLiteral("status") + gr.papel.left(1).toUpper() + gr.papel.mid(1);
        f->addRow(QStringLiteral("Status"), lista(papelStatus, gr.status));
        if (gr.papel == QLatin1String("loteamentos"))
            f->addRow(QStringLiteral("Loteamento"), lista(QStringLiteral("loteamento"), "DBLookupComboBox4"));
        secoes->addWidget(box);
    }
    v->addLayout(secoes);
    auto* regra = new QLabel(dimob::kRegraValores, this);
    regra->setObjectName(QStringLiteral("RegraValores"));
    regra->setWordWrap(true);
    // The wrapped lines counted in the window's height (at its narrowest), so
    // that the window grows for them instead of squeezing the fields above.
    regra->setMinimumHeight(regra->heightForWidth(width() - 2 * v->contentsMargins().left()));
    v->addWidget(regra);

    v->addWidget(new QLabel(QStringLiteral("Erros"), this));
    m_erros = new QListWidget(this);
    m_erros->setObjectName(QStringLiteral("ListaErros"));
    v->addWidget(m_erros, 1);

    auto* botoes = new QHBoxLayout;
    m_importar = new QPushButton(QStringLiteral("Importar municípios"), this);
    m_importar->setToolTip(QStringLiteral("Importa a lista oficial de municípios da Receita Federal (administrador)"));
    m_importar->setEnabled(NivelUsuario >= 10);
    botoes->addWidget(m_importar);
    botoes->addStretch();
    m_gerar = new QPushButton(QStringLiteral("Gerar Arquivo"), this);
    m_gerar->setObjectName(QStringLiteral("Image1")); // Image1Click: gerarArquivo()
    botoes->addWidget(m_gerar);
    v->addLayout(botoes);

    connect(m_gerar, &QPushButton::clicked, this, &TFrmDimob::gerarArquivo);
    connect(m_importar, &QPushButton::clicked, this, &TFrmDimob::importarMunicipios);
    connect(m_edits.value(QStringLiteral("uf")), &QLineEdit::editingFinished, this, &TFrmDimob::procurarMunicipio);
    connect(m_edits.value(QStringLiteral("cidade")), &QLineEdit::editingFinished, this, &TFrmDimob::procurarMunicipio);

    try {
        db::Database& banco = dmDados->banco();
        const auto status = dimobsql::listaStatus(banco);
        for (const char* p : {"statusLocacao", "statusLoteamentos", "statusVendas"})
            preencherLista(m_listas.value(QString::fromLatin1(p)), status, false);
        preencherLista(m_listas.value(QStringLiteral("loteamento")), dimobsql::listaLoteamentos(banco), true);
    } catch (const db::Erro&) {
        // Empty lookups: the export then asks for a status.
    }
    preencherDaEmpresa();
}

void TFrmDimob::preencherDaEmpresa()
{
    relatorio::DadosEmpresa e;
    try {
        e = cadastros::lerDadosEmpresa(dmDados->banco());
    } catch (const db::Erro&) {
        return; // the clerk types them
    }
    auto por = [this](const char* papel, const QString& valor) {
        QLineEdit* c = m_edits.value(QString::fromLatin1(papel));
        if (!valor.trimmed().isEmpty())
            c->setText(valor.trimmed());
    };
    por("cnpj", fiscal::soDigitos(e.cnpj));
    por("nome", e.nome);
    QString endereco = e.endereco.trimmed();
    if (!e.bairro.trimmed().isEmpty())
        endereco += (endereco.isEmpty() ? QString() : QStringLiteral(" - ")) + e.bairro.trimmed();
    por("endereco", endereco);
    por("uf", e.uf.trimmed().toUpper());
    por("cidade", e.cidade);
    por("cep", fiscal::soDigitos(e.cep));
    if (!e.cidade.trimmed().isEmpty())
        procurarMunicipio();
}

QLineEdit* TFrmDimob::controle(const QString& papel) const
{
    return m_edits.value(papel);
}
QCheckBox* TFrmDimob::marca(const QString& papel) const
{
    return m_marcas.value(papel);
}
ui::EditData* TFrmDimob::data(const QString& papel) const
{
    return m_datas.value(papel);
}
QComboBox* TFrmDimob::lista(const QString& papel) const
{
    return m_listas.value(papel);
}

void TFrmDimob::definirInteracao(dimob::Interacao interacao)
{
    m_interacao = std::move(interacao);
}

const fiscal::TabelaMunicipios& TFrmDimob::tabela()
{
    if (!m_tabela)
        m_tabela = std::make_unique<fiscal::TabelaMunicipios>(
            fiscal::TabelaMunicipios::carregar(dmDados->banco(), fiscal::ListaMunicipios::Dimob));
    return *m_tabela;
}

std::optional<QString> TFrmDimob::escolherCidade(const QString& cidade)
{
    TFrmEscolheCidade escolha(tabela(), cidade, this);
    escolha.exec();
    return escolha.escolhido();
}

dimob::Parametros TFrmDimob::parametros() const
{
    dimob::Parametros p;
    auto texto = [this](const char* papel) { return m_edits.value(QString::fromLatin1(papel))->text(); };
    dimob::Declarante& d = p.declarante;
    d.ano = texto("ano");
    d.cnpj = texto("cnpj");
    d.retificadora = m_marcas.value(QStringLiteral("retificadora"))->isChecked();
    d.recibo = texto("recibo");
    d.situacaoEspecial = m_marcas.value(QStringLiteral("situacaoEspecial"))->isChecked();
    d.dataEvento = QDate::fromString(texto("dataEvento"), QStringLiteral("dd/MM/yyyy"));
    d.codigoSituacao = texto("codigo");
    d.nome = texto("nome");
    d.cpfResponsavel = texto("cpf");
    d.endereco = texto("endereco");
    d.uf = texto("uf");
    d.municipio = texto("municipio");
    d.cidade = texto("cidade");
    d.cep = texto("cep");
    auto secao = [this](const QString& papel) {
        dimob::Secao s;
        s.exportar = m_marcas.value(papel)->isChecked();
        s.de = m_datas.value(papel + QStringLiteral("De"))->data();
        s.ate = m_datas.value(papel + QStringLiteral("Ate"))->data();
        s.status = escolha(m_listas.value(QStringLiteral("status") + papel.left(1).toUpper() + papel.mid(1)));
        return s;
    };
    p.locacao = secao(QStringLiteral("locacao"));
    p.loteamentos = secao(QStringLiteral("loteamentos"));
    p.loteamentos.loteamento = escolha(m_listas.value(QStringLiteral("loteamento")));
    p.vendas = secao(QStringLiteral("vendas"));
    return p;
}

void TFrmDimob::procurarMunicipio()
{
    const QString cidade = m_edits.value(QStringLiteral("cidade"))->text().trimmed();
    if (cidade.isEmpty())
        return;
    try {
        const auto busca = tabela().procurar(cidade, m_edits.value(QStringLiteral("uf"))->text());
        if (busca.ambiguo)
            return; // the state decides; looked up again when the file is made
        std::optional<QString> codigo = busca.codigo;
        if (!codigo && !tabela().vazia() && m_interacao.escolherCidade)
            codigo = m_interacao.escolherCidade(cidade);
        if (!codigo)
            return;
        bool ok = false;
        const int n = codigo->trimmed().toInt(&ok);
        if (ok)
            m_edits.value(QStringLiteral("municipio"))->setText(QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')));
    } catch (const db::Erro& e) {
        dialogos().erro(e.mensagem());
    }
}

void TFrmDimob::gerarArquivo()
{
    m_erros->clear();
    const dimob::Parametros p = parametros();
    const QString invalido = dimob::validar(p);
    if (!invalido.isEmpty()) {
        dialogos().aviso(invalido);
        return;
    }
    dimob::Resultado r;
    try {
        r = dimob::gerar(dmDados->banco(), p, m_interacao);
    } catch (const db::Erro& e) {
        dialogos().erro(QStringLiteral("Não foi possível ler os dados da DIMOB: %1").arg(e.mensagem()));
        return;
    }
    if (r.cancelado)
        return;
    if (!r.impedimento.isEmpty()) {
        dialogos().aviso(r.impedimento);
        return;
    }
    m_erros->addItems(r.erros);
    if (r.recusado) {
        dialogos().aviso(QStringLiteral("O arquivo não foi gerado: corrija o que está listado em \"Erros\"."));
        return;
    }
    m_edits.value(QStringLiteral("municipio"))->setText(r.municipioDeclarante);
    QString arquivo = dialogos().salvarArquivo(QStringLiteral("Salvar arquivo DIMOB"), QStringLiteral("DIMOB (*.txt)"));
    if (arquivo.isEmpty())
        return;
    arquivo = fiscal::comExtensaoTxt(arquivo);
    const QString falha = fiscal::gravarArquivo(arquivo, r.linhas);
    if (!falha.isEmpty()) {
        dialogos().erro(falha);
        return;
    }
    if (r.erros.isEmpty())
        dialogos().informacao(dimob::kSucesso);
    else
        dialogos().aviso(QStringLiteral("O arquivo foi gravado, mas há %1 erro(s) listado(s) no quadro \"Erros\". "
                                        "Corrija os dados e gere o arquivo novamente antes de importá-lo no sistema "
                                        "DIMOB da Receita.")
                             .arg(r.erros.size()));
}

void TFrmDimob::importarMunicipios()
{
    if (NivelUsuario < 10) {
        dialogos().aviso(QStringLiteral("Somente um administrador (nível 10) pode importar a lista de municípios."));
        return;
    }
    const QString arquivo = dialogos().abrirArquivo(QStringLiteral("Lista oficial de municípios da Receita Federal"),
                                                    QStringLiteral("Listas (*.csv *.txt);;Todos (*)"));
    if (arquivo.isEmpty())
        return;
    const auto r = fiscal::importarMunicipios(dmDados->banco(), arquivo, fiscal::ListaMunicipios::Dimob);
    if (!r.erro.isEmpty()) {
        dialogos().erro(r.erro);
        return;
    }
    m_tabela.reset();
    dialogos().informacao(QStringLiteral("%1 municípios importados.").arg(r.linhas));
}

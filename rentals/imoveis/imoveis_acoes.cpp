// TFrmImoveis: what its commands do (the layout is in imoveis.cpp).
#include "rentals/imoveis/imoveis.h"

#include "core/aberturas.h"
#include "core/apresenta.h"
#include "core/principal.h"
#include "core/selecionar.h"
#include "modelo/atualiza_ambiente.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/esquema.h"
#include "modelo/sessao.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/barra_registro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/modelo_consulta.h"
#include "platform/ui/montagem_tela.h"
#include "rentals/gerador_alugueis.h"
#include "rentals/imoveis/imoveis_pesquisa.h"
#include "rentals/imoveis/imoveis_regras.h"
#include "rentals/imoveis/imoveis_relatorios.h"
#include "rentals/pessoas/clientes.h"
#include "platform/report/fonte_dados.h"
#include "platform/report/relatorio.h"

#include <QtCore/QSettings>
#include <QtGui/QCloseEvent>
#include <QtGui/QDesktopServices>
#include <QtGui/QImageReader>
#include <QtGui/QShowEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace I = campos::Imoveis;

namespace {

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

bool editando(const db::Table& t)
{
    return t.state() == db::Estado::Edicao || t.state() == db::Estado::Insercao;
}

void tipar(db::Query& q, const char* tabela)
{
    if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(tabela)))
        q.setTipos(*def);
}

} // namespace

void TFrmImoveis::montarPaineis()
{
    auto* v = qobject_cast<QVBoxLayout*>(layout());
    auto novo = [&](const char* nome, const char* titulo) {
        auto* p = new QGroupBox(QString::fromUtf8(titulo), this);
        p->setObjectName(QString::fromLatin1(nome));
        p->hide();
        m_paineis.insert(QString::fromLatin1(nome).section(QLatin1Char('_'), 0, 0), p);
        v->addWidget(p);
        return p;
    };
    // Photos.
    {
        auto* p = novo("Fotos_PnFotos", "Fotos");
        p->setObjectName(QStringLiteral("PnFotos"));
        auto* h = new QHBoxLayout(p);
        m_modeloFotos = new ui::ModeloConsulta(*dmDados->SqlFotos, this);
        m_modeloFotos->setColunas({{QStringLiteral("Descricao"), QStringLiteral("Descrição"), 200},
                                   {QStringLiteral("Caminho"), QStringLiteral("Arquivo"), 260}});
        m_gradeFotos = new ui::GradeDados(p);
        m_gradeFotos->setObjectName(QStringLiteral("DBGrid1"));
        m_gradeFotos->setModelo(m_modeloFotos);
        m_gradeFotos->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_gradeFotos, &QWidget::customContextMenuRequested, this, [this](const QPoint& pt) {
            QMenu menu(this);
            menu.addAction(QStringLiteral("Inserir"), this, &TFrmImoveis::inserirFoto); // Inserir1Click
            menu.addAction(QStringLiteral("Excluir"), this, &TFrmImoveis::excluirFoto); // Excluir1Click
            menu.exec(m_gradeFotos->viewport()->mapToGlobal(pt));
        });
        connect(m_gradeFotos, &QAbstractItemView::clicked, this, &TFrmImoveis::mostrarFoto); // DBGrid1CellClick
        h->addWidget(m_gradeFotos, 1);
        m_foto = new QLabel(p);
        m_foto->setObjectName(QStringLiteral("Image7"));
        m_foto->setFixedSize(240, 160);
        m_foto->setAlignment(Qt::AlignCenter);
        m_foto->setFrameShape(QFrame::StyledPanel);
        h->addWidget(m_foto);
        auto* vb = new QVBoxLayout;
        auto* ins = botao(QStringLiteral("Inserir"), "Inserir1", p);
        auto* exc = botao(QStringLiteral("Excluir"), "Excluir1", p);
        auto* ocultar = botao(QStringLiteral("Ocultar Fotos"), "Label27", p);
        connect(ins, &QPushButton::clicked, this, &TFrmImoveis::inserirFoto);
        connect(exc, &QPushButton::clicked, this, &TFrmImoveis::excluirFoto);
        connect(ocultar, &QPushButton::clicked, p, &QWidget::hide);
        vb->addWidget(ins);
        vb->addWidget(exc);
        vb->addWidget(ocultar);
        vb->addStretch(1);
        h->addLayout(vb);
    }
    // Videos: listed and kept; this version plays none.
    {
        auto* p = novo("Videos_PnVideos", "Vídeos");
        p->setObjectName(QStringLiteral("PnVideos"));
        auto* h = new QHBoxLayout(p);
        m_modeloVideos = new ui::ModeloConsulta(*dmDados->SqlVideos, this);
        m_modeloVideos->setColunas({{QStringLiteral("Descricao"), QStringLiteral("Descrição"), 200},
                                    {QStringLiteral("Caminho"), QStringLiteral("Arquivo"), 300}});
        m_gradeVideos = new ui::GradeDados(p);
        m_gradeVideos->setObjectName(QStringLiteral("DBGrid3"));
        m_gradeVideos->setModelo(m_modeloVideos);
        h->addWidget(m_gradeVideos, 1);
        auto* vb = new QVBoxLayout;
        auto* ins = botao(QStringLiteral("Inserir"), "MenuItem1", p);
        auto* exc = botao(QStringLiteral("Excluir"), "MenuItem2", p);
        auto* ocultar = botao(QStringLiteral("Ocultar Videos"), "Label42", p);
        connect(ins, &QPushButton::clicked, this, &TFrmImoveis::inserirVideo);
        connect(exc, &QPushButton::clicked, this, &TFrmImoveis::excluirVideo);
        connect(ocultar, &QPushButton::clicked, p, &QWidget::hide);
        vb->addWidget(ins);
        vb->addWidget(exc);
        vb->addWidget(ocultar);
        vb->addStretch(1);
        h->addLayout(vb);
    }
    // The description of a new photo or video.
    {
        auto* p = novo("Descreve_PnDescreve", "");
        p->setObjectName(QStringLiteral("PnDescreve"));
        auto* h = new QHBoxLayout(p);
        m_tituloDescreve = new QLabel(p);
        h->addWidget(m_tituloDescreve);
        m_descricaoMidia = new QLineEdit(p);
        m_descricaoMidia->setMaxLength(40);
        h->addWidget(m_descricaoMidia, 1);
        auto* ok = botao(QStringLiteral("OK"), "Label28", p); // Label28Click / Label44Click
        connect(ok, &QPushButton::clicked, this, &TFrmImoveis::confirmarDescricao);
        h->addWidget(ok);
    }
    // Data panel.
    {
        auto* p = novo("Dados_PnDados", "Dados");
        p->setObjectName(QStringLiteral("PnDados"));
        auto* h = new QHBoxLayout(p);
        m_textoDados = new QPlainTextEdit(p);
        m_textoDados->setReadOnly(true);
        m_textoDados->setMaximumHeight(200);
        h->addWidget(m_textoDados, 1);
        auto* voltar = botao(QStringLiteral("Voltar"), "Image17", p);
        connect(voltar, &QPushButton::clicked, p, &QWidget::hide);
        h->addWidget(voltar);
    }
    // Extra phones.
    {
        auto* p = novo("Telefones_GroupBox4", "Telefones adicionais");
        p->setObjectName(QStringLiteral("GroupBox4"));
        auto* h = new QHBoxLayout(p);
        auto* m = new ui::MemoDados(*m_ds, QString::fromLatin1(I::Teladd), p);
        m->setMaximumHeight(80);
        m_controles.insert(QStringLiteral("teladd"), m);
        h->addWidget(m, 1);
        auto* ok = botao(QStringLiteral("Ok"), "Button1", p);
        connect(ok, &QPushButton::clicked, p, &QWidget::hide);
        h->addWidget(ok);
    }
    // Extra brokers.
    {
        auto* p = novo("Corretores_GroupBox5", "Corretores adicionais");
        p->setObjectName(QStringLiteral("GroupBox5"));
        auto* h = new QHBoxLayout(p);
        auto* m = new ui::MemoDados(*m_ds, QString::fromLatin1(I::CorretoresAdd), p);
        m->setMaximumHeight(80);
        m_controles.insert(QStringLiteral("corretoresadd"), m);
        h->addWidget(m, 1);
        m_corretorAdd = new ui::ComboLookup(p);
        m_corretorAdd->setLista(*dmDados->TblCorretores, QStringLiteral("Codigo"), QStringLiteral("Corretor"));
        h->addWidget(m_corretorAdd);
        auto* mais = botao(QStringLiteral("+"), "Button3", p);
        connect(mais, &QPushButton::clicked, this, &TFrmImoveis::adicionarCorretor);
        h->addWidget(mais);
        auto* ok = botao(QStringLiteral("Ok"), "Button2", p);
        connect(ok, &QPushButton::clicked, this, [this, p] {
            p->hide();
            m_abas->show();
        });
        h->addWidget(ok);
    }
}

QString TFrmImoveis::status() const
{
    return m_barra->status();
}

QWidget* TFrmImoveis::controle(const QString& campo) const
{
    for (ui::PainelCampos* p : m_paineisCampos)
        if (QWidget* w = p->controle(campo))
            return w;
    return m_controles.value(campo.toLower());
}

QWidget* TFrmImoveis::painel(const QString& nome) const
{
    return m_paineis.value(nome);
}

bool TFrmImoveis::pessoasVisiveis() const
{
    return m_pessoasVisiveis;
}

QString TFrmImoveis::textoLookup(const QString& campo) const
{
    auto* c = qobject_cast<ui::ComboLookup*>(controle(campo));
    return c ? c->currentText() : QString();
}

int TFrmImoveis::codigoAtual() const
{
    db::Table& t = m_ds->tabela();
    if (!t.active() || t.state() == db::Estado::Inativo)
        return 0;
    const db::Field& f = t.campo(I::Codigo);
    return f.isNull() ? 0 : int(std::floor(f.asFloat()));
}

void TFrmImoveis::showEvent(QShowEvent* evento)
{
    JanelaModulo::showEvent(evento);
    if (evento->spontaneous())
        return;
    db::Table& t = m_ds->tabela();
    m_abas->setCurrentIndex(0);
    try {
        aplicarArquivoMorto();
        // The exclusive broker sees only the people in his charge.
        if (const auto corretor = sessao::corretorExclusivo(t.banco())) {
            m_filtroPessoas = true;
            dmDados->TblCliente->setFilter(QStringLiteral("Corretor = %1").arg(*corretor));
            dmDados->TblCliente->setFiltered(true);
        }
        if (m_codigoInicial != 0)
            t.locate(QString::fromLatin1(I::Codigo), m_codigoInicial);
        else if (PosicionaUltimoImovel)
            t.last();
        PosicionaUltimoImovel = true;
        irPara(codigoAtual());
    } catch (const db::Erro&) {
    }
}

void TFrmImoveis::closeEvent(QCloseEvent* evento)
{
    try {
        db::Table& t = m_ds->tabela();
        if (editando(t))
            t.cancel();
        t.limparFiltro();
        // The people screen, when it opened this one, keeps the broker's filter.
        if (m_filtroPessoas && !FrmClientes)
            dmDados->TblCliente->limparFiltro();
        dmDados->TblCorretores->limparFiltro();
    } catch (const db::Erro&) {
    }
    JanelaModulo::closeEvent(evento);
}

void TFrmImoveis::aplicarArquivoMorto()
{
    db::Table& t = m_ds->tabela();
    try {
        if (m_arquivoMorto->isChecked()) {
            t.limparFiltro();
        } else {
            t.setFilter(QStringLiteral("ArquivoMorto <> True"));
            t.setFiltered(true);
        }
    } catch (const db::Erro& e) {
        ui::mostrarErro(e);
    }
}

bool TFrmImoveis::irPara(int codigo)
{
    db::Table& t = m_ds->tabela();
    if (codigo != 0 && codigoAtual() != codigo && !t.locate(QString::fromLatin1(I::Codigo), codigo))
        return false;
    recarregarListas();
    dmDados->SqlPotencial->close();
    bool visiveis = true;
    try {
        if (const auto corretor = sessao::corretorExclusivo(t.banco())) {
            const db::Field& f = t.campo(I::Corretor);
            visiveis = !f.isNull() && int(f.asFloat()) == *corretor;
        }
    } catch (const db::Erro&) {
    }
    mostrarPessoas(visiveis);
    return true;
}

void TFrmImoveis::mostrarPessoas(bool visiveis)
{
    m_pessoasVisiveis = visiveis;
    for (QWidget* w : m_pessoas)
        if (w)
            w->setVisible(visiveis);
}

void TFrmImoveis::recarregarListas()
{
    const int codigo = codigoAtual();
    db::Query& vis = *dmDados->SqlVisita;
    try {
        vis.setSql(QStringLiteral("SELECT v.codigo AS codigo, c.nome AS cliente, v.imovel AS imovel, v.data AS data, "
                                  "v.hora AS hora, v.visitado AS visitado, v.retrospecto AS retrospecto FROM visita v "
                                  "LEFT JOIN clientes c ON c.codigo = v.cliente WHERE v.imovel = ? ORDER BY v.codigo"));
        tipar(vis, "Visita");
        vis.addBindValue(codigo);
        vis.openAll();
        db::Table& tv = *dmDados->TblVisita;
        tv.setFilter(QStringLiteral("Imovel = %1").arg(codigo));
        tv.setFiltered(true);
        tv.first();
    } catch (const db::Erro&) {
        vis.close();
    }
    try {
        db::Query& f = *dmDados->SqlFotos;
        f.setSql(QStringLiteral("SELECT * FROM fotos WHERE imovel = ? ORDER BY codigo"));
        tipar(f, "Fotos");
        f.addBindValue(codigo);
        f.openAll();
        db::Query& vd = *dmDados->SqlVideos;
        vd.setSql(QStringLiteral("SELECT * FROM videos WHERE imovel = ? ORDER BY codigo"));
        tipar(vd, "Videos");
        vd.addBindValue(codigo);
        vd.openAll();
    } catch (const db::Erro&) {
    }
}

void TFrmImoveis::salvar()
{
    if (!m_ds->gravarControles())
        return;
    db::Table& t = m_ds->tabela();
    if (!editando(t))
        return;
    imoveis::OpcoesSalvar o;
    o.textos = {textoLookup(QString::fromLatin1(I::Tipo)), textoLookup(QString::fromLatin1(I::Categoria)),
                textoLookup(QString::fromLatin1(I::Modalidade)), textoLookup(QString::fromLatin1(I::Status)),
                textoLookup(QString::fromLatin1(I::Corretor))};
    o.percentualComissao = m_percentualComissao->text()
                               .replace(QLatin1Char('.'), QString())
                               .replace(QLatin1Char(','), QLatin1Char('.'))
                               .toDouble();
    o.hoje = dmDados->agora().date();
    const auto r = imoveis::salvar(t, *dmDados->TblComissao, o);
    if (r == imoveis::ResultadoSalvar::Salvo)
        m_barra->setStatus(ui::BarraRegistro::StatusSalvo);
    if (r == imoveis::ResultadoSalvar::Salvo || r == imoveis::ResultadoSalvar::SalvoSemChaves)
        recarregarListas();
}

void TFrmImoveis::excluir()
{
    if (imoveis::excluir(m_ds->tabela()) != imoveis::ResultadoExcluir::Excluido)
        return;
    m_barra->setStatus(ui::BarraRegistro::StatusExcluido);
    recarregarListas();
}

void TFrmImoveis::imprimir()
{
    db::Database& banco = m_ds->tabela().banco();
    try {
        if (sessao::impressaoRestrita(banco)) {
            dialogos().informacao(QStringLiteral("Sem permissões"));
            return;
        }
        const int codigo = codigoAtual();
        if (imoveis::linhasFichas(banco, {codigo})->quantidade() == 0) {
            dialogos().informacao(QStringLiteral("Este imóvel não pode ser impresso: faltam dados obrigatórios da "
                                                 "ficha (status, modalidade, categoria, tipo, corretor ou "
                                                 "condomínio)."));
            return;
        }
        const bool pessoas =
            dialogos().simNao(QStringLiteral("Imprimir os dados do proprietário, cliente e fiador?")) &&
            m_pessoasVisiveis;
        const QDateTime agora = dmDados->agora();
        imoveis::relatorioFichas(banco, {codigo}, pessoas, agora)->enviar(dialogos().destinoImpressao(), this);
        if (dialogos().simNao(QStringLiteral("Deseja imprimir o Croqui")))
            imoveis::relatorioCroqui(banco, codigo, agora)->enviar(dialogos().destinoImpressao(), this);
    } catch (const db::Erro& e) {
        ui::mostrarErro(e);
    }
}

void TFrmImoveis::abrirControleAluguel()
{
    const int codigo = codigoAtual();
    if (aberturas::abrirControleAluguel(this, codigo) == aberturas::Resultado::Indisponivel) {
        dialogos().informacao(QStringLiteral("O controle de aluguéis não está disponível nesta versão"));
        return;
    }
    aplicarArquivoMorto();
    m_ds->tabela().locate(QString::fromLatin1(I::Codigo), codigo);
    recarregarListas();
}

void TFrmImoveis::gerarControleAluguel()
{
    imoveis::OpcoesGeracao o;
    o.modalidade = textoLookup(QString::fromLatin1(I::Modalidade));
    o.opcaoIptu = m_iptuMensal->isChecked() ? imoveis::OpcaoIptu::Mensal : imoveis::OpcaoIptu::Anual;
    try {
        o.aluguelAdiantado = m_ds->tabela()
                                 .banco()
                                 .valor(QStringLiteral("SELECT alugueladiantado FROM configuracoes ORDER BY nivo_rid"))
                                 .toBool();
    } catch (const db::Erro&) {
    }
    if (!m_ds->gravarControles())
        return;
    imoveis::GerarControleAluguel({*dmDados->TblImoveis, *dmDados->TblAlugueis, *dmDados->TblC_Debitos}, o);
}

void TFrmImoveis::renovarAluguel()
{
    imoveis::OpcoesGeracao o;
    o.modalidade = textoLookup(QString::fromLatin1(I::Modalidade));
    o.opcaoIptu = m_iptuMensal->isChecked() ? imoveis::OpcaoIptu::Mensal : imoveis::OpcaoIptu::Anual;
    if (!m_ds->gravarControles())
        return;
    imoveis::RenovarAluguel({*dmDados->TblImoveis, *dmDados->TblAlugueis, *dmDados->TblC_Debitos}, o);
}

void TFrmImoveis::verificarVencimento()
{
    auto* e = qobject_cast<QLineEdit*>(controle(QString::fromLatin1(I::Vencimento)));
    if (!e)
        return;
    QString dia = e->text();
    if (!imoveis::corrigirDia31(dia))
        return;
    dialogos().informacao(imoveis::MsgDia31);
    if (m_ds->iniciarEdicao())
        m_ds->tabela().campo(I::Vencimento).setAsFloat(30);
}

void TFrmImoveis::gerarMetragem()
{
    QList<std::optional<double>> valores;
    for (ui::EditNumero* e : m_medidas) {
        const QString t = e->text().trimmed();
        bool ok = false;
        const double v =
            QString(t).replace(QLatin1Char('.'), QString()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        valores << (t.isEmpty() || !ok ? std::nullopt : std::optional<double>(v));
        e->clear();
    }
    if (!m_ds->iniciarEdicao())
        return;
    db::Field& f = m_ds->tabela().campo(I::Metragens);
    f.setAsString(imoveis::acrescentarMetragem(f.asString(), m_comodo->currentText(), imoveis::linhaMetragem(valores)));
}

void TFrmImoveis::abrirMapa()
{
    if (!dialogos().simNao(QStringLiteral("Este serviço utiliza a internet para buscar o endereço.\nOs resultados "
                                          "apresentados são provenientes do Google Inc.")))
        return;
    db::Table& t = m_ds->tabela();
    const QUrl url = imoveis::enderecoMapa(
        QSettings(atualizacao::arquivoConfiguracao(), QSettings::IniFormat)
            .value(QStringLiteral("Imoveis/ServicoMapas"), imoveis::ServicoMapasPadrao)
            .toString(),
        t.campo(I::Endereco).asString(), t.campo(I::Cidade).asString(), t.campo(I::Uf).asString());
    QDesktopServices::openUrl(url);
}

void TFrmImoveis::mostrarDados()
{
    db::Table& t = m_ds->tabela();
    imoveis::DadosPainel d;
    d.codigo = QString::number(codigoAtual());
    d.endereco = t.campo(I::Endereco).asString();
    d.bairro = t.campo(I::Bairro).asString();
    d.cidade = t.campo(I::Cidade).asString();
    d.uf = t.campo(I::Uf).asString();
    d.tipo = textoLookup(QString::fromLatin1(I::Tipo));
    d.categoria = textoLookup(QString::fromLatin1(I::Categoria));
    d.modalidade = textoLookup(QString::fromLatin1(I::Modalidade));
    d.status = textoLookup(QString::fromLatin1(I::Status));
    d.descricao = t.campo(I::Descricao).asString();
    if (!t.campo(I::Valor).isNull())
        d.valor = t.campo(I::Valor).asCurrency();
    if (!t.campo(I::Valor_venda).isNull())
        d.valorVenda = t.campo(I::Valor_venda).asCurrency();
    m_textoDados->setPlainText(imoveis::textoPainelDados(d).join(QLatin1Char('\n')));
    m_paineis.value(QStringLiteral("Dados"))->show();
}

void TFrmImoveis::exibirParaCliente()
{
    const int codigo = codigoAtual();
    if (codigo == 0)
        return;
    apresentarFotosImovel(this, codigo);
    mostrarDados();
}

void TFrmImoveis::importarProprietario()
{
    if (!dialogos().simNao(QStringLiteral("Deseja importar os dados do proprietário?")))
        return;
    try {
        imoveis::importarProprietario(m_ds->tabela(), m_ds->tabela().banco());
    } catch (const db::Erro& e) {
        ui::mostrarErro(e);
    }
}

void TFrmImoveis::importarCondominio()
{
    db::Table& t = m_ds->tabela();
    if (!editando(t))
        return;
    const int cond = int(t.campo(I::Condominio_res).asFloat());
    if (t.campo(I::Condominio_res).isNull() || cond == 1)
        return;
    if (!dialogos().simNao(QStringLiteral("Deseja importar os dados do condomínio")))
        return;
    try {
        imoveis::importarCondominio(t, t.banco(), cond);
    } catch (const db::Erro&) {
    }
}

void TFrmImoveis::buscarCep()
{
    db::Table& t = m_ds->tabela();
    if (!editando(t))
        return;
    auto* cep = qobject_cast<QLineEdit*>(controle(QString::fromLatin1(I::Cep)));
    const auto achado = dmDados->buscarCep(cep ? cep->text() : t.campo(I::Cep).asString());
    if (!achado)
        return;
    try {
        t.campo(I::Endereco).setAsString(achado->logradouro, db::Excesso::Cortar);
        if (achado->bairro)
            t.campo(I::Bairro).setAsString(*achado->bairro, db::Excesso::Cortar);
        if (achado->cidade)
            t.campo(I::Cidade).setAsString(*achado->cidade, db::Excesso::Cortar);
        if (achado->uf)
            t.campo(I::Uf).setAsString(*achado->uf, db::Excesso::Cortar);
    } catch (const db::Erro&) {
    }
}

void TFrmImoveis::mostrarFotos()
{
    recarregarListas();
    m_foto->clear();
    m_paineis.value(QStringLiteral("Fotos"))->show();
}

void TFrmImoveis::mostrarFoto()
{
    const int linha = m_gradeFotos->currentIndex().row();
    db::Query& q = *dmDados->SqlFotos;
    if (codigoAtual() == 0 || !q.active() || linha < 0 || !q.moveTo(linha))
        return;
    const QString caminho = q.campo(QStringLiteral("Caminho")).asString();
    if (caminho.isEmpty())
        return;
    if (!imoveis::arquivoDeMidia(caminho, imoveis::extensoesFoto())) {
        dialogos().aviso(QStringLiteral("O arquivo da foto não foi encontrado ou não é uma imagem:\n") + caminho);
        return;
    }
    QImageReader leitor(caminho);
    const QImage img = leitor.read();
    if (img.isNull()) {
        dialogos().aviso(QStringLiteral("Não foi possível abrir a foto:\n") + caminho);
        return;
    }
    m_foto->setPixmap(QPixmap::fromImage(img).scaled(m_foto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFrmImoveis::habilitarEdicaoMidia(bool sim)
{
    m_barra->setEnabled(sim);
    m_abas->setEnabled(sim);
    m_paineis.value(QStringLiteral("Fotos"))->setEnabled(sim);
    m_paineis.value(QStringLiteral("Videos"))->setEnabled(sim);
    m_paineis.value(QStringLiteral("Descreve"))->setVisible(!sim);
}

void TFrmImoveis::inserirFoto()
{
    if (codigoAtual() == 0)
        return;
    const QString arquivo = dialogos().abrirArquivo(
        QStringLiteral("Fotos"),
        QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Bitmaps (*.bmp);;PNG (*.png)"));
    if (arquivo.isEmpty())
        return;
    if (!imoveis::arquivoDeMidia(arquivo, imoveis::extensoesFoto())) {
        dialogos().aviso(QStringLiteral("O arquivo escolhido não existe ou não é uma imagem."));
        return;
    }
    m_tabelaMidia = QStringLiteral("Fotos");
    m_descricaoMidia->setProperty("caminho", arquivo);
    m_descricaoMidia->clear();
    m_tituloDescreve->setText(QStringLiteral("Insira a Descrição da Foto"));
    habilitarEdicaoMidia(false);
}

void TFrmImoveis::inserirVideo()
{
    if (codigoAtual() == 0)
        return;
    const QString arquivo = dialogos().abrirArquivo(
        QStringLiteral("Vídeos"),
        QStringLiteral("Windows Media Video (*.wmv);;AVI (*.avi);;MPG (*.mpg);;MPEG (*.mpeg);;MP4 (*.mp4)"));
    if (arquivo.isEmpty())
        return;
    if (!imoveis::arquivoDeMidia(arquivo, imoveis::extensoesVideo())) {
        dialogos().aviso(QStringLiteral("O arquivo escolhido não existe ou não é um vídeo."));
        return;
    }
    m_tabelaMidia = QStringLiteral("Videos");
    m_descricaoMidia->setProperty("caminho", arquivo);
    m_descricaoMidia->clear();
    m_tituloDescreve->setText(QStringLiteral("Insira a Descrição do Vídeo"));
    habilitarEdicaoMidia(false);
}

void TFrmImoveis::confirmarDescricao()
{
    db::Table& t = m_tabelaMidia == QStringLiteral("Videos") ? *dmDados->TblVideos : *dmDados->TblFotos;
    const bool ok = ui::executarAcao([&] {
        if (!t.active())
            t.open();
        if (!t.append())
            return false;
        t.campo(QStringLiteral("Imovel")).setAsFloat(codigoAtual());
        t.campo(QStringLiteral("Caminho")).setAsString(m_descricaoMidia->property("caminho").toString());
        t.campo(QStringLiteral("Descricao")).setAsString(m_descricaoMidia->text(), db::Excesso::Cortar);
        if (!t.post()) {
            t.cancel();
            return false;
        }
        return true;
    });
    if (!ok && t.state() != db::Estado::Navegacao)
        t.cancel();
    habilitarEdicaoMidia(true);
    recarregarListas();
}

void TFrmImoveis::excluirFoto()
{
    const int linha = m_gradeFotos->currentIndex().row();
    db::Query& q = *dmDados->SqlFotos;
    if (!q.active() || linha < 0 || !q.moveTo(linha) || q.campo(QStringLiteral("Caminho")).asString().isEmpty())
        return;
    if (!dialogos().okCancelar(QStringLiteral("Posso excluir este registro?")))
        return;
    const QVariant codigo = q.campo(QStringLiteral("Codigo")).value();
    ui::executarAcao([&] {
        db::Table& t = *dmDados->TblFotos;
        if (!t.active())
            t.open();
        return t.locate(QStringLiteral("Codigo"), codigo) && t.remove();
    });
    m_foto->clear();
    recarregarListas();
}

void TFrmImoveis::excluirVideo()
{
    const int linha = m_gradeVideos->currentIndex().row();
    db::Query& q = *dmDados->SqlVideos;
    if (!q.active() || linha < 0 || !q.moveTo(linha) || q.campo(QStringLiteral("Caminho")).asString().isEmpty())
        return;
    if (!dialogos().okCancelar(QStringLiteral("Posso excluir este registro?")))
        return;
    const QVariant codigo = q.campo(QStringLiteral("Codigo")).value();
    ui::executarAcao([&] {
        db::Table& t = *dmDados->TblVideos;
        if (!t.active())
            t.open();
        return t.locate(QStringLiteral("Codigo"), codigo) && t.remove();
    });
    recarregarListas();
}

void TFrmImoveis::mostrarVideos()
{
    recarregarListas();
    m_paineis.value(QStringLiteral("Videos"))->show();
}

void TFrmImoveis::posicionarVisita()
{
    const int linha = m_gradeVisitas->currentIndex().row();
    db::Query& q = *dmDados->SqlVisita;
    if (!q.active() || linha < 0 || !q.moveTo(linha))
        return;
    dmDados->TblVisita->locate(QStringLiteral("Codigo"), q.campo(QStringLiteral("Codigo")).value());
}

void TFrmImoveis::novaVisita()
{
    db::Table& t = *dmDados->TblVisita;
    ui::executarAcao([&] {
        if (!t.append())
            return false;
        t.campo(QStringLiteral("Imovel")).setAsFloat(codigoAtual());
        return true;
    });
}

void TFrmImoveis::salvarVisita()
{
    db::Table& t = *dmDados->TblVisita;
    if (!editando(t) || !m_dsVisita->gravarControles())
        return;
    ui::executarAcao([&] {
        t.campo(QStringLiteral("Imovel")).setAsFloat(codigoAtual());
        return t.post();
    });
    recarregarListas();
}

void TFrmImoveis::cancelarVisita()
{
    db::Table& t = *dmDados->TblVisita;
    if (editando(t))
        t.cancel();
    recarregarListas();
}

void TFrmImoveis::excluirVisita()
{
    db::Table& t = *dmDados->TblVisita;
    if (t.isEmpty() || !dialogos().simNao(QStringLiteral("Confirma a exclusão deste interessado?")))
        return;
    ui::executarAcao([&] { return t.remove(); });
    recarregarListas();
}

void TFrmImoveis::cruzarPotencial()
{
    db::Table& t = m_ds->tabela();
    const QString modalidade = textoLookup(QString::fromLatin1(I::Modalidade));
    db::Query& q = *dmDados->SqlPotencial;
    QString sql = QStringLiteral("SELECT * FROM clientes WHERE ");
    QVariantList v;
    if (modalidade == QStringLiteral("Aluguel")) {
        sql += QStringLiteral("valorminimoaluguel <= ? AND valormaximoaluguel >= ?");
        v << t.campo(I::Valor).asCurrency().toDouble() << t.campo(I::Valor).asCurrency().toDouble();
    } else if (modalidade == QStringLiteral("Venda")) {
        sql += QStringLiteral("valorminimo <= ? AND valormaximo >= ?");
        v << t.campo(I::Valor_venda).asCurrency().toDouble() << t.campo(I::Valor_venda).asCurrency().toDouble();
    } else {
        return;
    }
    sql += QStringLiteral(" AND (nivo_dobra(bairrointeresse) LIKE nivo_dobra(?) ESCAPE '\\' OR "
                          "nivo_dobra(cidadeinteresse) LIKE nivo_dobra(?) ESCAPE '\\') ORDER BY nome");
    const auto contem = [](const QString& s) {
        QString e = s;
        e.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"));
        e.replace(QLatin1Char('_'), QStringLiteral("\\_"));
        return QLatin1Char('%') + e + QLatin1Char('%');
    };
    v << contem(t.campo(I::Bairro).asString()) << contem(t.campo(I::Cidade).asString());
    try {
        q.setSql(sql);
        tipar(q, "Clientes");
        for (const QVariant& x : v)
            q.addBindValue(x);
        q.openAll();
    } catch (const db::Erro&) {
        dialogos().informacao(QStringLiteral(
            "Houve um erro ao executar esta operação ou este imóvel não aceita este tipo de verificação"));
    }
}

void TFrmImoveis::abrirPotencial()
{
    const int linha = m_gradePotencial->currentIndex().row();
    db::Query& q = *dmDados->SqlPotencial;
    if (!q.active() || linha < 0 || !q.moveTo(linha))
        return;
    aberturas::abrirClientes(this, int(std::floor(q.campo(QStringLiteral("Codigo")).asFloat())));
}

void TFrmImoveis::adicionarCorretor()
{
    if (m_corretorAdd->currentText().isEmpty() || !m_ds->iniciarEdicao())
        return;
    db::Field& f = m_ds->tabela().campo(I::CorretoresAdd);
    QString texto = f.asString();
    if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('\n')) && !texto.endsWith(QLatin1Char('\r')))
        texto += QLatin1Char('\n');
    f.setAsString(texto + m_corretorAdd->currentText());
}

void TFrmImoveis::editarAdicionais(const QString& campo)
{
    abrirSelecionar(this, m_ds->tabela(), campo);
}

void TFrmImoveis::abrirPessoa(const QString& campo)
{
    db::Table& t = m_ds->tabela();
    const db::Field& f = t.campo(campo);
    aberturas::abrirClientes(this, f.isNull() ? 0 : int(std::floor(f.asFloat())));
    if (!f.isNull())
        dmDados->TblCliente->locate(QStringLiteral("Codigo"), f.asFloat());
}

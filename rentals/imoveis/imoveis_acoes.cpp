// TFrmImoveis: what its commands do (the layout is in imoveis.cpp).
#include "core/cep_maiusculas.h"
#include "rentals/imoveis/imoveis.h"
#include "modelo/log_erros.h"

#include "rentals/imoveis/financiamento.h"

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

// True for a record being changed and for one being inserted, so callers can refuse work or cancel
// in both cases with one test.
bool editando(const db::Table& t)
{
    return t.state() == db::Estado::Edicao || t.state() == db::Estado::Insercao;
}

// Gives the query's columns the types declared in the schema for `tabela`. Callers do this after
// setSql and before openAll. A table name the schema doesn't know leaves the query as it was.
void tipar(db::Query& q, const char* tabela)
{
    if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(tabela)))
        q.setTipos(*def);
}

} // namespace

QString TFrmImoveis::status() const
{
    return m_barra->status();
}

// The bound field panels are searched first. The controls kept in m_controles come second and are
// keyed in lower case, so the name is folded before that lookup.
QWidget* TFrmImoveis::controle(const QString& campo) const
{
    for (ui::PainelCampos* p : m_paineisCampos)
        if (QWidget* w = p->controle(campo))
            return w;
    return m_controles.value(campo.toLower());
}

// The name must match the stored key exactly, capitals included, unlike in controle(). An unknown
// name gives nullptr.
QWidget* TFrmImoveis::painel(const QString& nome) const
{
    return m_paineis.value(nome);
}

bool TFrmImoveis::pessoasVisiveis() const
{
    return m_pessoasVisiveis;
}

// Returns the text shown, not the key stored in the record. A field that isn't on the screen, or
// whose control isn't a ComboLookup, gives an empty string, which callers can't tell from an empty
// choice.
QString TFrmImoveis::textoLookup(const QString& campo) const
{
    auto* c = qobject_cast<ui::ComboLookup*>(controle(campo));
    return c ? c->currentText() : QString();
}

// 0 stands for "no current property": the table is closed or inactive, or the code is null.
// Callers pass that 0 on to the lists and queries, so it must not be used as a real code.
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
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running the setup again then would change the tab and move the record under the
    // clerk.
    if (evento->spontaneous())
        return;
    db::Table& t = m_ds->tabela();
    m_abas->setCurrentIndex(0);
    try {
        // The archive filter has to be in place before any positioning below, because locate and
        // last work on the filtered rows.
        aplicarArquivoMorto();
        // The exclusive broker sees only the people in his charge.
        if (const auto corretor = sessao::corretorExclusivo(t.banco())) {
            // Remembered so that closeEvent lifts the people filter only when this screen was the
            // one that set it.
            m_filtroPessoas = true;
            dmDados->TblCliente->setFilter(QStringLiteral("Corretor = %1").arg(*corretor));
            dmDados->TblCliente->setFiltered(true);
        }
        if (m_codigoInicial != 0) {
            // Opened on an archived property while the archive is hidden: the
            // filter is lifted for that property, whose "Arquivo Morto" box
            // shows it is archived.
            if (!t.locate(QString::fromLatin1(I::Codigo), m_codigoInicial) && !m_arquivoMorto->isChecked()) {
                // Must be set before the filter is rebuilt, since aplicarArquivoMorto reads it.
                // For code 57, the first locate fails, the filter becomes "ArquivoMorto <> True OR
                // Codigo = 57", and the second locate can then reach the record.
                m_arquivadoLiberado = m_codigoInicial;
                aplicarArquivoMorto();
                t.locate(QString::fromLatin1(I::Codigo), m_codigoInicial);
            }
        } else if (PosicionaUltimoImovel)
            t.last();
        // Set only after the test above, so the first opening without a code stays where the table
        // already is and later ones go to the last property.
        PosicionaUltimoImovel = true;
        // The code passed is already the current one, so irPara does no locate here. It is called
        // to load the lists and to apply the exclusive broker's rule.
        irPara(codigoAtual());
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmImoveis::closeEvent(QCloseEvent* evento)
{
    try {
        db::Table& t = m_ds->tabela();
        // A record still being edited is cancelled before the filter is removed, so changes that
        // were not saved are dropped on closing.
        if (editando(t))
            t.cancel();
        t.limparFiltro();
        // The people screen, when it opened this one, keeps the broker's filter.
        if (m_filtroPessoas && !FrmClientes)
            dmDados->TblCliente->limparFiltro();
        dmDados->TblCorretores->limparFiltro();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    // Stands outside the try so that the base class handles the close even when the database
    // cleanup failed.
    JanelaModulo::closeEvent(evento);
}

// Sets the table's filter from the "Arquivo Morto" box. A ticked box wins and shows everything.
// Otherwise archived properties are hidden, except the one in m_arquivadoLiberado, which stays
// visible again after the box is ticked and unticked.
void TFrmImoveis::aplicarArquivoMorto()
{
    db::Table& t = m_ds->tabela();
    try {
        if (m_arquivoMorto->isChecked()) {
            t.limparFiltro();
        } else if (m_arquivadoLiberado != 0) {
            t.setFilter(QStringLiteral("ArquivoMorto <> True OR Codigo = %1").arg(m_arquivadoLiberado));
            t.setFiltered(true);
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
    // Locates only when a different property is asked for, so 0 or the current code just refreshes
    // the screen. When the code isn't found the method leaves before touching the lists, which
    // still belong to the property shown.
    if (codigo != 0 && codigoAtual() != codigo && !t.locate(QString::fromLatin1(I::Codigo), codigo))
        return false;
    recarregarListas();
    // The potential clients were matched against one property's price and place, so the list is
    // closed rather than left beside another property. The clerk runs cruzarPotencial again to
    // refill it.
    dmDados->SqlPotencial->close();
    bool visiveis = true;
    try {
        if (const auto corretor = sessao::corretorExclusivo(t.banco())) {
            const db::Field& f = t.campo(I::Corretor);
            // For an exclusive broker with code 3, the people show only when the property's
            // Corretor is 3. A property with no broker hides them too.
            visiveis = !f.isNull() && int(f.asFloat()) == *corretor;
        }
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    mostrarPessoas(visiveis);
    return true;
}

// The flag is kept as well as the widgets' visibility because imprimir also reads it to decide
// whether people may appear on the printed sheet.
void TFrmImoveis::mostrarPessoas(bool visiveis)
{
    m_pessoasVisiveis = visiveis;
    for (QWidget* w : m_pessoas)
        if (w)
            w->setVisible(visiveis);
}

// Reloads everything that hangs on the current property: financing, visits, photos and videos.
// Commands that change the position or the visits call it afterwards. It relies on codigoAtual, so
// the table must already be on the right record.
void TFrmImoveis::recarregarListas()
{
    const int codigo = codigoAtual();
    if (m_financiamento)
        m_financiamento->mostrarImovel(codigo);
    db::Query& vis = *dmDados->SqlVisita;
    try {
        // The LEFT JOIN keeps a visit in the list when its client is empty or no longer exists;
        // only the name is then missing.
        vis.setSql(QStringLiteral("SELECT v.codigo AS codigo, c.nome AS cliente, v.imovel AS imovel, v.data AS data, "
                                  "v.hora AS hora, v.visitado AS visitado, v.retrospecto AS retrospecto FROM visita v "
                                  "LEFT JOIN clientes c ON c.codigo = v.cliente WHERE v.imovel = ? ORDER BY v.codigo"));
        tipar(vis, "Visita");
        // The visitor's name, not the numeric Visita.Cliente.
        if (const db::DefTabela* c = esquema::porTabela(QString::fromLatin1(campos::Clientes::TABELA)))
            if (const db::DefCampo* nome = c->campo(QString::fromLatin1(campos::Clientes::Nome)))
                vis.setTipo(QStringLiteral("cliente"), *nome);
        vis.addBindValue(codigo);
        vis.openAll();
        db::Table& tv = *dmDados->TblVisita;
        // The query feeds the visit list, while TblVisita is the table that is edited. Both are
        // limited to the same property so that posicionarVisita can find the chosen visit in the
        // table.
        tv.setFilter(QStringLiteral("Imovel = %1").arg(codigo));
        tv.setFiltered(true);
        tv.first();
    } catch (const db::Erro&) {
        // Closed on failure so that the previous property's visits don't remain on display under
        // this one.
        vis.close();
    }
    // A separate try, so a failure while loading the visits doesn't keep the photos and videos
    // from being loaded.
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
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmImoveis::salvar()
{
    // What is typed in the controls goes into the record first, because the checks and the save
    // work on the table. If a control's value is refused, nothing is saved.
    if (!m_ds->gravarControles())
        return;
    db::Table& t = m_ds->tabela();
    if (!editando(t))
        return;
    imoveis::OpcoesSalvar o;
    // The braces fill TextosChave by position, so this order (type, category, modality, status,
    // broker) must follow the order of the struct's members.
    o.textos = {textoLookup(QString::fromLatin1(I::Tipo)), textoLookup(QString::fromLatin1(I::Categoria)),
                textoLookup(QString::fromLatin1(I::Modalidade)), textoLookup(QString::fromLatin1(I::Status)),
                textoLookup(QString::fromLatin1(I::Corretor))};
    o.percentualComissao = m_percentualComissao->text()
                               .replace(QLatin1Char('.'), QString())
                               .replace(QLatin1Char(','), QLatin1Char('.'))
                               .toDouble();
    o.hoje = dmDados->agora().date();
    const auto r = imoveis::salvar(t, *dmDados->TblComissao, o);
    // Only a refusal leads to the offer to fill the empty lists. Every result other than Salvo
    // then leaves the status and the lists unchanged.
    if (r == imoveis::ResultadoSalvar::Recusado)
        abrirListasVazias(o.textos);
    if (r != imoveis::ResultadoSalvar::Salvo)
        return;
    m_barra->setStatus(ui::BarraRegistro::StatusSalvo);
    recarregarListas();
}

void TFrmImoveis::abrirListasVazias(const imoveis::TextosChave& textos)
{
    db::Table& t = m_ds->tabela();
    QStringList janelas;
    try {
        // Works out the missing key fields from the same texts the save was given, plus whether
        // each of the two prices is null. Those fields are then narrowed to the ones whose lists
        // are empty, and these are turned into the windows to open.
        const QStringList faltando =
            imoveis::camposChaveFaltando(textos, t.campo(I::Valor).isNull(), t.campo(I::Valor_venda).isNull());
        janelas = imoveis::janelasDasListas(imoveis::listasVaziasDe(t.banco(), faltando));
    } catch (const db::Erro& e) {
        logerros::registrarErro(e.textoCompleto());
        return;
    }
    // With no window to open the question is never asked, because the empty test comes first.
    if (janelas.isEmpty() || !dialogos().simNao(imoveis::PerguntaAbrirListas, {}, Icone::Pergunta))
        return;
    // Opened over this window (which blocks the main window): the clerk fills
    // the lists there and comes back to the record as typed; the lookups take
    // the new entries as they are saved.
    for (const QString& j : janelas)
        aberturas::abrir(j, this);
}

void TFrmImoveis::excluir()
{
    // Any result other than Excluido leaves the screen as it is. After a deletion the lists are
    // reloaded for whichever property the table now stands on.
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
        // Checked before any question is asked: a property that yields no sheet row gets an
        // explanation instead of an empty print.
        if (imoveis::linhasFichas(banco, {codigo})->quantidade() == 0) {
            dialogos().informacao(QStringLiteral("Este imóvel não pode ser impresso: faltam dados obrigatórios da "
                                                 "ficha (status, modalidade, categoria, tipo, corretor ou "
                                                 "condomínio)."));
            return;
        }
        // A "yes" counts only while the people are visible on the screen, so an exclusive broker
        // can't print the people of a property whose names are hidden from him.
        const bool pessoas =
            dialogos().simNao(QStringLiteral("Imprimir os dados do proprietário, cliente e fiador?")) &&
            m_pessoasVisiveis;
        // Taken once so that the sheet and the sketch carry the same date and time, however long
        // the dialogs stay open.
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
    // Read before the rent control opens, because the filter is applied again afterwards and the
    // property is found again by this code.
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
        // Takes a single value from the configuration, with the ordering fixing which row comes
        // first. If the read fails, the option keeps its default and the generation still goes
        // ahead.
        o.aluguelAdiantado = m_ds->tabela()
                                 .banco()
                                 .valor(QStringLiteral("SELECT alugueladiantado FROM configuracoes ORDER BY nivo_rid"))
                                 .toBool();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    // The generator receives tables, not controls, so values just typed must reach the record
    // first. A refused value stops the generation.
    if (!m_ds->gravarControles())
        return;
    imoveis::GerarControleAluguel({*dmDados->TblImoveis, *dmDados->TblAlugueis, *dmDados->TblC_Debitos}, o);
}

void TFrmImoveis::renovarAluguel()
{
    imoveis::OpcoesGeracao o;
    o.modalidade = textoLookup(QString::fromLatin1(I::Modalidade));
    o.opcaoIptu = m_iptuMensal->isChecked() ? imoveis::OpcaoIptu::Mensal : imoveis::OpcaoIptu::Anual;
    // As in gerarControleAluguel, the typed values must be in the record before the tables are
    // handed over.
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
    // The call may change `dia`, but only its result matters here: the record is given 30 directly
    // below, and the control's text is not written to.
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
        // A blank or unreadable box becomes an empty value instead of being skipped, so each
        // measure keeps its position in the list. "1.250,75" is read as 1250.75.
        valores << (t.isEmpty() || !ok ? std::nullopt : std::optional<double>(v));
        e->clear();
    }
    if (!m_ds->iniciarEdicao())
        return;
    db::Field& f = m_ds->tabela().campo(I::Metragens);
    // The new line for the chosen room is added to the text already in the field, so earlier rooms
    // are kept.
    f.setAsString(imoveis::acrescentarMetragem(f.asString(), m_comodo->currentText(), imoveis::linhaMetragem(valores)));
}

void TFrmImoveis::abrirMapa()
{
    if (!dialogos().simNao(QStringLiteral("Este serviço utiliza a internet para buscar o endereço.\nOs resultados "
                                          "apresentados são provenientes do Google Inc.")))
        return;
    db::Table& t = m_ds->tabela();
    // The map service's address comes from the configuration file, with ServicoMapasPadrao used
    // when the key is absent. The property's street, city and state complete it.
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
    // A null price is not copied, so the panel's data keeps its unset default instead of receiving
    // an amount the record doesn't have.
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
    // Without a current property there is nothing to present, so neither the photos nor the data
    // panel opens.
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
    // The import writes into the current record, so it runs only while that record is being edited
    // or inserted.
    if (!editando(t))
        return;
    const int cond = int(t.campo(I::Condominio_res).asFloat());
    // Condominium code 1 is treated like an empty field: nothing is asked and nothing is imported.
    if (t.campo(I::Condominio_res).isNull() || cond == 1)
        return;
    if (!dialogos().simNao(QStringLiteral("Deseja importar os dados do condomínio")))
        return;
    try {
        imoveis::importarCondominio(t, t.banco(), cond);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmImoveis::buscarCep()
{
    db::Table& t = m_ds->tabela();
    if (!editando(t))
        return;
    auto* cep = qobject_cast<QLineEdit*>(controle(QString::fromLatin1(I::Cep)));
    // The text in the control is preferred because a postcode just typed may not have reached the
    // record yet. The field is used only when the control isn't available.
    const auto achado = dmDados->buscarCep(cep ? cep->text() : t.campo(I::Cep).asString());
    if (!achado)
        return;
    try {
        // In upper case while Caps Lock is on.
        t.campo(I::Endereco).setAsString(cep::naCaixaDoTeclado(achado->logradouro), db::Excesso::Cortar);
        // District, city and state are optional in the result. A part that wasn't found leaves
        // what the record already has.
        if (achado->bairro)
            t.campo(I::Bairro).setAsString(cep::naCaixaDoTeclado(*achado->bairro), db::Excesso::Cortar);
        if (achado->cidade)
            t.campo(I::Cidade).setAsString(cep::naCaixaDoTeclado(*achado->cidade), db::Excesso::Cortar);
        if (achado->uf)
            t.campo(I::Uf).setAsString(cep::naCaixaDoTeclado(*achado->uf), db::Excesso::Cortar);
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmImoveis::posicionarVisita()
{
    const int linha = m_gradeVisitas->currentIndex().row();
    db::Query& q = *dmDados->SqlVisita;
    // The grid row is used as the row number in the query, so the query is moved there first. Its
    // code then locates the same visit in TblVisita, the table the edit commands act on.
    if (!q.active() || linha < 0 || !q.moveTo(linha))
        return;
    dmDados->TblVisita->locate(QString::fromLatin1(campos::Visita::Codigo), q.campo(campos::Visita::Codigo).value());
}

void TFrmImoveis::novaVisita()
{
    db::Table& t = *dmDados->TblVisita;
    ui::executarAcao([&] {
        if (!t.append())
            return false;
        // The new visit is tied to the current property at once, matching the filter
        // recarregarListas puts on this table.
        t.campo(campos::Visita::Imovel).setAsFloat(codigoAtual());
        return true;
    });
}

void TFrmImoveis::salvarVisita()
{
    db::Table& t = *dmDados->TblVisita;
    if (!editando(t) || !m_dsVisita->gravarControles())
        return;
    ui::executarAcao([&] {
        // Written again just before posting, so the visit is stored under the property that is
        // current at the moment of saving.
        t.campo(campos::Visita::Imovel).setAsFloat(codigoAtual());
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
    // The empty test comes first, so no confirmation is asked when there is no visit to remove.
    if (t.isEmpty() || !dialogos().simNao(QStringLiteral("Confirma a exclusão deste interessado?")))
        return;
    ui::executarAcao([&] { return t.remove(); });
    recarregarListas();
}

// Finds clients whose price range contains the property's price and whose district or city of
// interest contains the property's. The modality text picks the price and the range: a rent of
// 1500 matches a client with limits 1000 and 2000. For modalities other than "Aluguel" and "Venda"
// the list is left untouched.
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
    // Makes a "contains" pattern in which the typed text is taken literally: "A_5%" becomes
    // "%A\_5\%%". The backslash is doubled first; done later, it would also double the ones added
    // before % and _.
    const auto contem = [](const QString& s) {
        QString e = s;
        e.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"));
        e.replace(QLatin1Char('_'), QStringLiteral("\\_"));
        return QLatin1Char('%') + e + QLatin1Char('%');
    };
    // The values must follow the order of the question marks: the price twice, then the district,
    // then the city.
    v << contem(t.campo(I::Bairro).asString()) << contem(t.campo(I::Cidade).asString());
    try {
        q.setSql(sql);
        tipar(q, "Clientes");
        for (const QVariant& x : v)
            q.addBindValue(x);
        q.openAll();
        // Recorded only once the query has opened, so a failed search doesn't mark the list as
        // made for this property.
        m_codigoPotencial = codigoAtual();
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
    aberturas::abrirClientes(this, int(std::floor(q.campo(campos::Clientes::Codigo).asFloat())));
}

void TFrmImoveis::adicionarCorretor()
{
    // The empty choice is tested before editing starts, so pressing the command with no broker
    // chosen doesn't put the record into edit state.
    if (m_corretorAdd->currentText().isEmpty() || !m_ds->iniciarEdicao())
        return;
    db::Field& f = m_ds->tabela().campo(I::CorretoresAdd);
    QString texto = f.asString();
    // Keeps one broker per line: "A" plus "B" gives "A", a line break, "B". Text that is empty or
    // already ends in a line break gets no extra one.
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
    // An empty person field passes 0 to the client screen. Otherwise the screen receives the
    // person's code.
    aberturas::abrirClientes(this, f.isNull() ? 0 : int(std::floor(f.asFloat())));
    // `f` is a reference, so the field is read again after the call returns. The client table is
    // then placed on the person the field holds at that moment.
    if (!f.isNull())
        dmDados->TblCliente->locate(QStringLiteral("Codigo"), f.asFloat());
}

// The general save rules: the action log's rows and texts, the tables that are
// committed without a log row, the rents logged on delete only, and a write
// that fails.
#include "modelo/dm_regras.h"
#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "tests/support/regras_teste.h"
#include "platform/os/relogio.h"

#include <algorithm>

using namespace regrasteste;

namespace {

// Every logged table numbers its rows in a column of this name.
constexpr char ColunaCodigo[] = "Codigo";

template <typename B>
class DmLogTeste : public RegrasTeste<B> {};
TYPED_TEST_SUITE(DmLogTeste, Backends, NomesBackends);

QVariantMap cliente(double codigo, const QString& nome, const QString& endereco)
{
    return {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Nome"), nome}, {QStringLiteral("Endereco"), endereco}};
}

TYPED_TEST(DmLogTeste, ClienteNovoGravaUmaLinhaComNomeEEndereco)
{
    nivotest::Roteiro r;
    gravar(*this->dm->TblCliente, cliente(12, QStringLiteral("Maria Souza"), QStringLiteral("Rua das Flores, 10")));
    const auto log = this->log();
    ASSERT_EQ(log.size(), 1);
    const LinhaLog& l = log.front();
    EXPECT_EQ(l.usuario, QStringLiteral("ana"));
    EXPECT_EQ(l.data, agoraDoTeste.date());
    EXPECT_EQ(l.hora, agoraDoTeste.time());
    EXPECT_EQ(l.tabela, QStringLiteral("TblCliente"));
    EXPECT_EQ(l.operacao, QStringLiteral("Salvar"));
    EXPECT_EQ(l.referencia, QStringLiteral("12")); // a Float code, without decimals
    EXPECT_EQ(l.campo1, QStringLiteral("Maria Souza"));
    EXPECT_EQ(l.campo2, QStringLiteral("Rua das Flores, 10"));
    EXPECT_TRUE(r.mensagens().isEmpty());
}

TYPED_TEST(DmLogTeste, TextosDosCamposSeguemOTipoDeCadaColuna)
{
    nivotest::Roteiro r;
    TdmDados& d = *this->dm;
    CaixaFalso tela;
    tela.caixaTela = 1;
    struct Caso {
        db::Table* tabela;
        QVariantMap valores;
        const char* campo1;
        const char* campo2;
    };
    const Caso casos[] = {
        // Currency in its shortest form with a decimal comma.
        {d.TblCaixa,
         {{"Descricao", "Aluguel"}, {"Valor", QVariant::fromValue(Currency::fromRaw(1505000))}, {"Entrada", true}},
         "Aluguel",
         "150,5"},
        // Two declared columns: the code and the name.
        {d.TblCaixas, {{"Nome", "Cofre"}}, "2", "Cofre"},
        // The password is never copied; the level is a Float.
        {d.TblSeguranca, {{"Senha", "segredo"}, {"Nivel", 5.0}, {"Usuario", "bia"}}, "", "5"},
        // A date and money with cents.
        {d.TblPromissoria,
         {{"Vencimento", QDate(2025, 7, 10)}, {"Valor", QVariant::fromValue(Currency::fromCentavos(123456))}},
         "10/07/2025",
         "1234,56"},
        // A text and a Float lot number with decimals.
        {d.TblLotes, {{"Loteamento", 3.0}, {"Quadra", "B"}, {"Lote", 7.5}}, "B", "7,5"},
        // A boolean as it is shown.
        {d.TblContas, {{"Descricao", "Luz"}, {"Tipo", false}}, "Luz", "Saída"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela->objeto().toStdString());
        gravar(*c.tabela, c.valores);
        const auto log = this->log(c.tabela->objeto());
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log.front().referencia, c.tabela->campo(ColunaCodigo).asString());
        EXPECT_EQ(log.front().campo1, QString::fromUtf8(c.campo1));
        EXPECT_EQ(log.front().campo2, QString::fromUtf8(c.campo2));
    }
    EXPECT_TRUE(r.mensagens().isEmpty()) << r.mensagens().join(QLatin1Char('|')).toStdString();
}

TEST(TextosDescritivos, PosicoesESenhas)
{
    auto def = [](QStringList nomes) {
        db::DefTabela t;
        for (const QString& n : nomes) {
            db::DefCampo c;
            c.nome = n;
            t.campos << c;
        }
        return t;
    };
    auto texto = [](int i) { return QStringLiteral("c%1").arg(i); };
    struct Caso {
        QStringList nomes;
        const char* campo1;
        const char* campo2;
    };
    const Caso casos[] = {
        {{"Data"}, "c0", ""},
        {{"Codigo", "Nome"}, "c0", "c1"},
        {{"Codigo", "Nome", "Endereco"}, "c1", "c2"},
        {{"Codigo", "Nome", "Endereco", "Bairro"}, "c1", "c2"},
        {{"Codigo", "Senha", "Nivel"}, "", "c2"},
        {{"Codigo", "Usuario", "SENHA"}, "c1", ""},
        {{"Backup_senha", "Nome"}, "", "c1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nomes.join(QLatin1Char(',')).toStdString());
        const auto [campo1, campo2] = textosDescritivos(def(c.nomes), texto);
        EXPECT_EQ(campo1, QString::fromUtf8(c.campo1));
        EXPECT_EQ(campo2, QString::fromUtf8(c.campo2));
    }
}

TYPED_TEST(DmLogTeste, TabelasSemCodigoGravamSemLog)
{
    nivotest::Roteiro r;
    TdmDados& d = *this->dm;
    ASSERT_TRUE(d.TblConfiguracoes->edit());
    d.TblConfiguracoes->campo(campos::Configuracoes::Juros).setAsFloat(1.5);
    ASSERT_TRUE(d.TblConfiguracoes->post());
    gravar(*d.TblModelos, {{"Nome", "Locação residencial"}});
    gravar(*d.TblComissao, {{"Imovel", 4.0}, {"Corretor", "Rui"}});
    gravar(*d.TblReajuste, {{"Loteamento", 1.0}, {"Lote", 2.0}});
    gravar(*d.TblRede, {{"Rede", 1.0}});
    // Neither is the log itself logged, nor the saved reports.
    gravar(*d.TblLog, {{"Usuario", "manual"}, {"Operacao", "Salvar"}});
    gravar(*d.TblRelatorios, {{"Nome", "Inadimplentes"}});
    ASSERT_TRUE(d.TblRelatorios->remove());
    gravar(*d.TblMunicipios, {{"Municipio", "Londrina"}});

    const auto log = this->log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front().usuario, QStringLiteral("manual"));
    EXPECT_DOUBLE_EQ(this->banco().valor(QStringLiteral("SELECT juros FROM configuracoes")).toDouble(), 1.5);
    EXPECT_EQ(contar(this->banco(), QStringLiteral("modelos")), 1);
    EXPECT_TRUE(r.mensagens().isEmpty());
}

TYPED_TEST(DmLogTeste, ExclusaoRegistraORegistroAntesDeApagar)
{
    nivotest::Roteiro r;
    db::Table& t = *this->dm->TblCliente;
    gravar(t, cliente(5, QStringLiteral("João Lima"), QStringLiteral("Av. Brasil, 99")));
    ASSERT_TRUE(t.remove());
    const auto log = this->log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1].operacao, QStringLiteral("Exclusão"));
    EXPECT_EQ(log[1].referencia, QStringLiteral("5"));
    EXPECT_EQ(log[1].campo1, QStringLiteral("João Lima"));
    EXPECT_EQ(log[1].campo2, QStringLiteral("Av. Brasil, 99"));
    EXPECT_EQ(contar(this->banco(), QStringLiteral("clientes")), 0);
}

TYPED_TEST(DmLogTeste, AluguelDoCronogramaSoERegistradoAoExcluir)
{
    nivotest::Roteiro r;
    db::Table& a = *this->dm->TblAlugueis;
    gravar(a, {{"Imovel", 7.0},
               {"Mes", "Julho"},
               {"Ano", 2025.0},
               {"Vencimento", QDate(2025, 7, 5)},
               {"Pagar", QVariant::fromValue(Currency::fromReais(1200))}});
    EXPECT_TRUE(this->log().isEmpty());
    const QString codigo = a.campo(campos::Alugueis::Codigo).asString();
    ASSERT_TRUE(a.remove());
    const auto log = this->log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front().tabela, QStringLiteral("TblAlugueis"));
    EXPECT_EQ(log.front().operacao, QStringLiteral("Exclusão"));
    EXPECT_EQ(log.front().referencia, codigo);
    EXPECT_EQ(log.front().campo1, QStringLiteral("7"));     // Imovel
    EXPECT_EQ(log.front().campo2, QStringLiteral("Julho")); // Mes
    // No fee row: the rent was not typed on the ledger.
    EXPECT_EQ(contar(this->banco(), QStringLiteral("c_debitos")), 0);
}

TYPED_TEST(DmLogTeste, GravacaoQueFalhaEUmPostFalhoComErroAoGravar)
{
    nivotest::Roteiro r;
    db::Table& t = *this->dm->TblCliente;
    gravar(t, cliente(8, QStringLiteral("Rita"), QStringLiteral("Rua A")));
    // The same code again: the key refuses it.
    ASSERT_TRUE(t.append());
    t.campo(campos::Clientes::Codigo).setAsFloat(8);
    t.campo(campos::Clientes::Nome).setAsString(QStringLiteral("Outra Rita"));
    EXPECT_FALSE(t.post());
    EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Erro ao gravar")});
    // What failed is in the message's details.
    EXPECT_FALSE(r.registro().front().detalhes.isEmpty());
    EXPECT_EQ(t.state(), db::Estado::Insercao);
    EXPECT_EQ(t.campo(campos::Clientes::Nome).asString(), QStringLiteral("Outra Rita"));
    EXPECT_EQ(contar(this->banco(), QStringLiteral("clientes")), 1);
    EXPECT_EQ(this->log().size(), 1); // only the first client
    // Corrected, it saves and is logged.
    t.campo(campos::Clientes::Codigo).setAsFloat(9);
    EXPECT_TRUE(t.post());
    EXPECT_EQ(this->log().size(), 2);
}

// Inside a larger transaction a refused post and a log row that cannot be
// written are survived: the transaction goes on and commits the rest.
TYPED_TEST(DmLogTeste, DentroDeUmaTransacaoPostRecusadoELogFalhoNaoDesfazemORestante)
{
    nivotest::Roteiro r;
    db::Table& t = *this->dm->TblCliente;
    db::Database& b = this->banco();
    {
        db::Transacao tx(b);
        gravar(t, cliente(8, QStringLiteral("Rita"), QStringLiteral("Rua A")));
        ASSERT_TRUE(t.append());
        t.campo(campos::Clientes::Codigo).setAsFloat(8);
        t.campo(campos::Clientes::Nome).setAsString(QStringLiteral("Outra Rita"));
        EXPECT_FALSE(t.post());
        EXPECT_EQ(r.mensagens(), QStringList{QStringLiteral("Erro ao gravar")});
        t.campo(campos::Clientes::Codigo).setAsFloat(9);
        EXPECT_TRUE(t.post());

        // The action log refuses every row for a moment.
        if (b.ehPostgres())
            b.executar(
                QStringLiteral("ALTER TABLE log ADD CONSTRAINT teste_sem_log CHECK (operacao IS NULL) NOT VALID"));
        else
            b.executar(QStringLiteral(
                "CREATE TRIGGER teste_sem_log BEFORE INSERT ON log BEGIN SELECT RAISE(ABORT, 'sem log'); END"));
        gravar(t, cliente(10, QStringLiteral("Lia"), QStringLiteral("Rua C")));
        if (b.ehPostgres())
            b.executar(QStringLiteral("ALTER TABLE log DROP CONSTRAINT teste_sem_log"));
        else
            b.executar(QStringLiteral("DROP TRIGGER teste_sem_log"));
        EXPECT_NO_THROW(tx.confirmar());
    }
    EXPECT_EQ(contar(b, QStringLiteral("clientes")), 3);
    QStringList referencias;
    for (const LinhaLog& l : this->log())
        referencias << l.referencia;
    EXPECT_EQ(referencias, (QStringList{QStringLiteral("8"), QStringLiteral("9")}));
}

// Inside a larger transaction a post awaits two answers on PostgreSQL: its
// row (savepoint, insert and release sent together) and its log row (the
// server function keeps a refusal apart; the test above shows both survived):
// no savepoint statement of its own. SQLite keeps the post's and the log
// row's savepoints, which cost it nothing.
TYPED_TEST(DmLogTeste, DentroDeUmaTransacaoALinhaDoLogNaoPedePontoDeSalvamento)
{
    nivotest::Roteiro r;
    db::Database& b = this->banco();
    QStringList comandos;
    {
        db::Transacao tx(b);
        b.setRastreio([&comandos](const QString& sql) { comandos << sql; });
        gravar(*this->dm->TblCliente, cliente(21, QStringLiteral("Rita"), QStringLiteral("Rua A")));
        b.setRastreio(nullptr);
        tx.confirmar();
    }
    const auto pontos = std::count_if(comandos.begin(), comandos.end(), [](const QString& s) {
        return s.startsWith(QLatin1String("SAVEPOINT nivo_tentativa"));
    });
    EXPECT_EQ(pontos, b.ehPostgres() ? 0 : 2) << comandos.join(QLatin1Char('\n')).toStdString();
    const auto log = this->log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.front().referencia, QStringLiteral("21"));
    EXPECT_EQ(log.front().campo1, QStringLiteral("Rita"));
    EXPECT_TRUE(r.mensagens().isEmpty());
}

// A rent that cannot be written says "Erro ao gravar" with the cause, like
// every other table, and keeps what the clerk typed.
TYPED_TEST(DmLogTeste, AluguelQueNaoGravaDizErroAoGravarEACausa)
{
    db::Table& a = *this->dm->TblAlugueis;
    nivotest::Roteiro r;
    ASSERT_TRUE(a.append());
    a.campo(campos::Alugueis::Imovel).setAsFloat(7);
    a.campo(campos::Alugueis::Mes).setAsString(QStringLiteral("Julho"));
    // The table goes away under the clerk's feet: the write cannot happen.
    this->banco().executar(QStringLiteral("ALTER TABLE alugueis RENAME TO alugueis_fora"));
    EXPECT_FALSE(a.post());
    ASSERT_EQ(r.registro().size(), 1);
    EXPECT_EQ(r.registro().front().tipo, QStringLiteral("erro"));
    EXPECT_EQ(r.registro().front().texto, QStringLiteral("Erro ao gravar"));
    EXPECT_FALSE(r.registro().front().detalhes.isEmpty());
    EXPECT_EQ(a.state(), db::Estado::Insercao);
    EXPECT_EQ(a.campo(campos::Alugueis::Mes).asString(), QStringLiteral("Julho"));
    this->banco().executar(QStringLiteral("ALTER TABLE alugueis_fora RENAME TO alugueis"));
    a.cancel();
}

TYPED_TEST(DmLogTeste, CommitRelePelaOutraEstacaoSemTirarOCursorDoRegistro)
{
    nivotest::Roteiro r;
    db::Table& t = *this->dm->TblAgenda;
    gravar(t, {{"Nome", "Ana"}, {"Cidade", "Maringá"}});
    gravar(t, {{"Nome", "Bruno"}, {"Cidade", "Maringá"}});
    ASSERT_TRUE(t.first());
    EXPECT_EQ(t.recordCount(), 2);
    // Another station adds a contact; saving here shows it.
    this->amb->conectar()->executar(QStringLiteral("INSERT INTO agenda (nome, cidade) VALUES (?, ?)"),
                                    {QStringLiteral("Caio"), QStringLiteral("Maringá")});
    ASSERT_TRUE(t.edit());
    t.campo(campos::Agenda::Email).setAsString(QStringLiteral("ana@exemplo.com.br"));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.campo(campos::Agenda::Nome).asString(), QStringLiteral("Ana"));

    // Filtered, a saved row that leaves the filter stays the current one.
    t.setFilter(QStringLiteral("Cidade = 'Maringá'"));
    t.setFiltered(true);
    ASSERT_TRUE(t.first());
    const QString nome = t.campo(campos::Agenda::Nome).asString();
    ASSERT_TRUE(t.edit());
    t.campo(campos::Agenda::Cidade).setAsString(QStringLiteral("Curitiba"));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(t.campo(campos::Agenda::Nome).asString(), nome);
}

} // namespace

namespace {

// The data module's clock is the suite's one clock: what it was given answers
// every reader (the boleto engine, the prints) while the data module lives,
// and a stand-in set later answers the data module too.
TYPED_TEST(DmLogTeste, RelogioDoDmEORelogioDaSuite)
{
    EXPECT_EQ(this->dm->agora(), agoraDoTeste);
    EXPECT_EQ(relogio::agora(), agoraDoTeste);
    EXPECT_EQ(relogio::hoje(), agoraDoTeste.date());
    {
        const QDateTime outro(QDate(2031, 7, 4), QTime(8, 0, 1));
        const relogio::Fixo f(outro);
        EXPECT_EQ(this->dm->agora(), outro);
        nivotest::Roteiro r;
        gravar(*this->dm->TblCliente, cliente(13, QStringLiteral("José"), QStringLiteral("Rua B")));
        const auto log = this->log();
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log.front().data, outro.date());
        EXPECT_EQ(log.front().hora, outro.time());
    }
    EXPECT_EQ(relogio::agora(), agoraDoTeste);
    // An empty clock gives the data module the system's back.
    this->dm->definirRelogio({});
    const QDateTime antes = QDateTime::currentDateTime();
    const QDateTime lido = this->dm->agora();
    EXPECT_LE(antes, lido);
    EXPECT_LE(lido, QDateTime::currentDateTime());
    // Once the data module is gone, so is its clock.
    this->dm->definirRelogio([]() { return agoraDoTeste; });
    EXPECT_EQ(relogio::agora(), agoraDoTeste);
    this->dm.reset();
    EXPECT_NE(relogio::agora(), agoraDoTeste);
}

} // namespace

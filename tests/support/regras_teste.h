// The save rules under test on both backends: a data module with every table
// open, a fixed clock, the logged-in user "ana", scripted dialogs, fake
// screens, and the action log read back.
#pragma once

#include "modelo/dm.h"
#include "modelo/sessao.h"
#include "modelo/telas.h"
#include "lots/parcelamento/parcelamento_tela.h"
#include "rentals/alugueis/alugueis_tela.h"
#include "rentals/caixa/caixa_tela.h"
#include "rentals/contas/contas_tela.h"
#include "platform/db/table.h"
#include "tests/support/dm_teste.h"
#include "tests/support/roteiro.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <optional>

namespace regrasteste {

using dmteste::Backends;
using dmteste::NomesBackends;

inline const QDateTime agoraDoTeste(QDate(2025, 6, 30), QTime(14, 30, 15));

struct LinhaLog {
    QString usuario;
    QDate data;
    QTime hora;
    QString tabela;
    QString operacao;
    QString referencia;
    QString campo1;
    QString campo2;
};
// "TblCliente Salvar 12 [Nome|Endereco]" in failure messages.
void PrintTo(const LinhaLog& l, std::ostream* os);

// Every action-log row, in the order written; or only those of a table object.
QList<LinhaLog> lerLog(db::Database& banco, const QString& tabela = {});
int contar(db::Database& banco, const QString& tabela);

// A row of a table object, written through it (all rules apply): the values by
// field name. Fails the test when the post is refused.
void gravar(db::Table& t, const QVariantMap& valores);

// The Security row of a user and his broker row; returns the user's code.
int criarUsuario(db::Database& banco, const QString& usuario, bool exclusivo, bool impressao = false);
int criarCorretor(db::Database& banco, const QString& nome);

// Fake screens.
struct CaixaFalso : ICaixaTela {
    QDate dataTela = QDate(2025, 6, 2);
    std::optional<int> caixaTela;
    int planos = 0, fornecedorDesabilitado = 0, saldos = 0;
    telas::Registro<ICaixaTela> registro{this};

    QDate data() const override { return dataTela; }
    std::optional<int> caixa() const override { return caixaTela; }
    void carregaplano() override { ++planos; }
    void desabilitarFornecedor() override { ++fornecedorDesabilitado; }
    void recalcularSaldos() override { ++saldos; }
};

struct AlugueisFalso : IAlugueisTela {
    QString texto;
    telas::Registro<IAlugueisTela> registro{this};
    explicit AlugueisFalso(QString t) : texto(std::move(t)) {}
    QString textoImovel() const override { return texto; }
};

struct ParcelamentoFalso : IParcelamentoTela {
    std::optional<int> loteamentoTela;
    QString quadraTela;
    std::optional<int> loteTela;
    telas::Registro<IParcelamentoTela> registro{this};
    ParcelamentoFalso(std::optional<int> l, QString q, std::optional<int> n)
        : loteamentoTela(l), quadraTela(std::move(q)), loteTela(n)
    {}
    std::optional<int> loteamento() const override { return loteamentoTela; }
    QString quadra() const override { return quadraTela; }
    std::optional<int> lote() const override { return loteTela; }
};

struct ContasFalso : IContasTela {
    QString texto;
    telas::Registro<IContasTela> registro{this};
    explicit ContasFalso(QString t) : texto(std::move(t)) {}
    QString descricao() const override { return texto; }
};

template <typename B>
class RegrasTeste : public dmteste::DmTeste<B> {
public:
    void SetUp() override
    {
        dmteste::DmTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        sessao::limpar();
        sessao::entrar({0, QStringLiteral("ana"), 10, false});
        this->dm = this->criarDm();
        ASSERT_TRUE(this->dm->conectado()) << this->dm->erroConexao().toStdString();
        ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
        this->dm->definirRelogio([] { return agoraDoTeste; });
    }
    void TearDown() override
    {
        dmteste::DmTeste<B>::TearDown();
        sessao::limpar();
    }

    db::Database& banco() { return this->dm->banco(); }
    QList<LinhaLog> log(const QString& tabela = {}) { return lerLog(banco(), tabela); }
};

} // namespace regrasteste

// The people and property registers under test on both backends: the data
// module of the save rules' tests (user "ana", level 10), the small lists a
// property refers to, and rows written straight into the tables.
#pragma once

#include "tests/support/config_teste.h"

#include <QtCore/QVariantMap>

class QComboBox;

namespace cadteste {

using regrasteste::Backends;
using regrasteste::NomesBackends;

// Picks the entry showing `texto` as the clerk does (the combo's "activated").
void escolher(QComboBox* combo, const QString& texto);

template <typename B>
class CadastrosTeste : public configteste::ConfigTeste<B> {
public:
    void SetUp() override
    {
        configteste::ConfigTeste<B>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        db::Database& b = this->banco();
        // The lists as these tests know them, in place of a new database's entries.
        b.executar(QStringLiteral("DELETE FROM status"));
        b.executar(QStringLiteral("DELETE FROM modalidade"));
        b.executar(QStringLiteral("INSERT INTO status (codigo, status) VALUES (1, ?), (2, ?)"),
                   {QStringLiteral("Disponível"), QStringLiteral("Vendido")});
        b.executar(QStringLiteral("INSERT INTO modalidade (codigo, modalidade) VALUES (1, ?), (2, ?)"),
                   {QStringLiteral("Aluguel"), QStringLiteral("Venda")});
        b.executar(QStringLiteral("INSERT INTO tipo (tipo) VALUES (?)"), {QStringLiteral("Apartamento")});
        b.executar(QStringLiteral("INSERT INTO classificacao (tipo) VALUES (?)"), {QStringLiteral("Residencial")});
        corretor = regrasteste::criarCorretor(b, QStringLiteral("Bia Corretora"));
        for (db::Table* t : {this->dm->TblStatus, this->dm->TblModalidade, this->dm->TblTipo,
                             this->dm->TblClassificacao, this->dm->TblCorretores})
            t->refresh();
    }
    int codigo(const char* tabela, const char* coluna, const QString& valor)
    {
        return this
            ->valor(
                QStringLiteral("SELECT codigo FROM %1 WHERE %2 = ?").arg(QLatin1String(tabela), QLatin1String(coluna)),
                {valor})
            .toInt();
    }
    // A person straight into Clientes.
    void pessoa(int cod, const QString& nome, const QVariantMap& outros = {})
    {
        QVariantMap v = outros;
        v.insert(QStringLiteral("Codigo"), cod);
        v.insert(QStringLiteral("Nome"), nome);
        regrasteste::gravar(*this->dm->TblCliente, v);
    }
    // A property with every reference the search and the sheet need.
    void imovel(int cod, const QVariantMap& outros = {})
    {
        QVariantMap v{{QStringLiteral("Codigo"), cod},
                      {QStringLiteral("Status"), 1},
                      {QStringLiteral("Modalidade"), 1},
                      {QStringLiteral("Categoria"), 1},
                      {QStringLiteral("Tipo"), 1},
                      {QStringLiteral("Corretor"), corretor},
                      {QStringLiteral("Condominio_res"), 1},
                      {QStringLiteral("Endereco"), QStringLiteral("Rua %1").arg(cod)},
                      {QStringLiteral("Bairro"), QStringLiteral("Centro")},
                      {QStringLiteral("Cidade"), QStringLiteral("Curitiba")}};
        for (auto it = outros.cbegin(); it != outros.cend(); ++it)
            v.insert(it.key(), it.value());
        regrasteste::gravar(*this->dm->TblImoveis, v);
    }
    int corretor = 0;
};

} // namespace cadteste

/*
 * Runs one fixed SELECT on `dados` and copies the columns of its first row, the one with the
 * lowest `codigo`, into a DadosEmpresa as plain text.
 */
#include "rentals/pessoas/empresa_relatorios.h"

#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace cadastros {

relatorio::DadosEmpresa lerDadosEmpresa(db::Database& banco)
{
    namespace D = campos::Dados;
    relatorio::DadosEmpresa d;
    // A new field needs its column named here as well as its own line below, since the query
    // fetches just the columns listed.
    db::Query q(banco, QStringLiteral("SELECT nome, endereco, bairro, cep, cidade, uf, telefone, site, email, cnpj, "
                                      "creci, logotipo, representante, ie FROM dados ORDER BY codigo"));
    q.open();
    // No row: the struct goes back as built.
    if (q.eof())
        return d;
    const auto texto = [&q](const char* campo) { return q.campo(QString::fromUtf8(campo)).asString(); };
    d.nome = texto(D::Nome);
    d.endereco = texto(D::Endereco);
    d.bairro = texto(D::Bairro);
    d.cep = texto(D::Cep);
    d.cidade = texto(D::Cidade);
    d.uf = texto(D::UF);
    d.telefone = texto(D::Telefone);
    d.site = texto(D::Site);
    d.email = texto(D::Email);
    d.cnpj = texto(D::Cnpj);
    d.creci = texto(D::Creci);
    d.logotipo = texto(D::Logotipo);
    d.representante = texto(D::Representante);
    d.ie = texto(D::Ie);
    return d;
}

} // namespace cadastros

#include "rentals/recibos/recibos_sql.h"

#include "rentals/pessoas/empresa_relatorios.h"
#include "modelo/campos.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace recibos::sql {

std::unique_ptr<db::Query> selecionar(db::Database& banco, const QString& texto, const QVariantList& valores,
                                      const QString& tabela)
{
    auto q = std::make_unique<db::Query>(banco, texto);
    for (const QVariant& v : valores)
        q->addBindValue(v);
    if (const db::DefTabela* def = esquema::porTabela(tabela))
        q->setTipos(*def);
    q->open();
    return q;
}

Agencia agencia(db::Database& banco)
{
    const relatorio::DadosEmpresa d = cadastros::lerDadosEmpresa(banco);
    Agencia a;
    a.nome = d.nome;
    a.cnpj = d.cnpj;
    a.representante = d.representante;
    a.creci = d.creci;
    a.cidade = d.cidade;
    return a;
}

std::optional<Pessoa> pessoa(db::Database& banco, qint64 codigo)
{
    namespace C = campos::Clientes;
    if (codigo == 0)
        return std::nullopt;
    auto q = selecionar(banco, QStringLiteral("SELECT * FROM clientes WHERE codigo = ?"), {codigo},
                        QString::fromLatin1(C::TABELA));
    if (q->eof())
        return std::nullopt;
    auto texto = [&](const char* campo) { return q->campo(QString::fromLatin1(campo)).asString(); };
    Pessoa p;
    p.codigo = codigo;
    p.nome = texto(C::Nome);
    p.cpf = texto(C::CPF_CNPJ);
    p.endereco = texto(C::Endereco);
    p.bairro = texto(C::Bairro);
    p.cidade = texto(C::Cidade);
    p.uf = texto(C::UF);
    p.rg = texto(C::Rg);
    p.representantes = texto(C::Representantes);
    p.conjuge = texto(C::Conjuge);
    p.cpfConjuge = texto(C::Cpf_C);
    p.rgConjuge = texto(C::Rg_C);
    p.profissao = texto(C::Profissao);
    p.nacionalidade = texto(C::Nacionalidade);
    p.estadoCivil = texto(C::Estado_civ);
    p.telefone = texto(C::Telefone);
    p.emissor = texto(C::Emissor);
    return p;
}

} // namespace recibos::sql

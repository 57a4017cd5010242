// CNAB 400 returns in the tests of banks 399, 409, 748 and 756: the one title
// a bank reads from a detail, and the bank's return of the titles of its own
// remittance.
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/cnab.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/linha_retorno.h"

#include <QtCore/QList>
#include <stdexcept>

#include <gtest/gtest.h>

namespace retornos400 {

// The one title `banco` reads from the return of `cabecalho` and `detalhe`;
// a file read otherwise throws.
inline const TTitulo& lerUm(const TBancoBase& banco, TRemessa& r, const QString& cabecalho,
                            const cnab::LinhaFixa& detalhe)
{
    if (!banco.LerRetorno(r, linharetorno::arquivo400(cabecalho, QList<cnab::LinhaFixa>{detalhe})) ||
        r.Titulos.Count() != 1)
        throw std::runtime_error("retorno não lido");
    return r.Titulos.Titulo(0);
}

// What `banco` reads when its return gives back the titles of its own
// remittance: `detalhe` once a title, holding at ini .. fim what the
// remittance's detail of that title holds there.
inline TRemessa ecoDaRemessa(const TBancoBase& banco, const QList<TTitulo>& titulos, const QString& cabecalho,
                             const cnab::LinhaFixa& detalhe, int ini, int fim)
{
    TRemessa remessa = apoio_bancos::remessaCom(titulos);
    QStringList enviadas;
    EXPECT_TRUE(banco.GerarRemessa(remessa, enviadas));
    EXPECT_EQ(enviadas.size(), titulos.size() + 2);
    QList<cnab::LinhaFixa> detalhes;
    for (int i = 0; i < titulos.size() && i + 1 < enviadas.size(); ++i) {
        cnab::LinhaFixa d = detalhe;
        d.poe(ini, apoio_bancos::pos(enviadas[i + 1], ini, fim));
        detalhes << d;
    }
    TRemessa retorno;
    EXPECT_TRUE(banco.LerRetorno(retorno, linharetorno::arquivo400(cabecalho, detalhes)));
    return retorno;
}

} // namespace retornos400

// The company header every report repeats: logo, the agency's name and address
// block, the report's title, the date and time of printing. Takes plain values;
// the screens fill them from the agency's data.
#pragma once

#include "platform/report/banda.h"

namespace relatorio {

class Relatorio;

struct DadosEmpresa {
    QString nome;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString telefone;
    QString site;
    QString email;
    QString creci;
    QString cnpj;
    QString logotipo; // picture file; missing or unreadable prints no logo
    QString representante, ie; // for the documents that name them (receipts, fiscal files)
};

struct OpcoesCabecalho {
    bool enderecoItalico = true; // the address block in italics (the site stays upright)
    bool dataHora = true;
    bool linhaInferior = true;
    Fonte fonteNome{QStringLiteral("Arial"), 12, Negrito};
    Fonte fonteEndereco{QStringLiteral("Arial"), 8};
    Fonte fonteTitulo{QStringLiteral("Arial"), 13, Negrito};
};

// Fills `banda` (of the given width) with the header and sets its height.
void preencherCabecalhoEmpresa(Banda& banda, qreal largura, const DadosEmpresa& dados, const QString& titulo,
                               const OpcoesCabecalho& opcoes = {});

// The header as the report's page header (or another band of the report:
// title band, page header), as wide as the space between the margins.
Banda& cabecalhoEmpresa(Relatorio& r, const DadosEmpresa& dados, const QString& titulo,
                        TipoBanda tipo = TipoBanda::CabecalhoPagina, const OpcoesCabecalho& opcoes = {});

} // namespace relatorio

// The rent ledger's bulk and by-key settlements, without a window.
//
// Bar-code payment: the rents whose payment key (Barras) is the typed number.
// The key joins the property code, the rent's number and the due date without
// separators, so property 1 rent 11 and property 11 rent 1 share a key: when
// several rents carry it the clerk is asked which one, by property and due
// date; a rent of another property than the ledger's is paid only after the
// clerk saw which property it is. The caller then runs the payment
// (pagamento_regras.h) on the rent chosen and shows that property.
//
// Multiple payment ("Realizar pagamento múltiplo"): the rents of a property
// due between two dates are marked paid with their plain rent (Pago := Pagar,
// Dt_pagamento := today, Repasse := true; no fine, cash entry or receipt).
// Each rent marked gets a movement row "Pagamento Múltiplo" recording that it
// took the plain rent (movimentos_regras.h), which the reversal deletes.
// Before anything is marked, the rents of the range that have an open slip
// are named (one warning each, as the counter payment words it) and the
// clerk is asked once whether to go on; "Não" marks nothing. A rent whose
// slip was issued after that question is left alone like one another station
// changed.
// Rents that already have a payment date are left as they are. One
// transaction through the dataset layer, one action-log row per rent marked;
// each rent is held against the other stations and read again before it is
// marked: one that another station paid, transferred or reversed meanwhile is
// left as that station wrote it. The clerk is told how many rents were
// marked, and which were left because another station changed them.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

class TdmDados;

namespace alugueis {

struct AluguelDaChave {
    qint64 codigo = 0;
    int imovel = 0;
    QDate vencimento;
};

// The rents carrying key `chave` (digits only; anything else finds none), by
// due date. Throws db::Erro.
QList<AluguelDaChave> alugueisDaChave(TdmDados& dm, const QString& chave);

// The rent to pay for key `chave` on the ledger of `imovelDoLedger` (none: no
// property loaded): "Nenhum registro encontrado" when none; the question when
// several; the property shown when another's. nullopt when nothing is to be
// paid.
std::optional<AluguelDaChave> escolherPelaChave(TdmDados& dm, const QString& chave, std::optional<int> imovelDoLedger);

struct ResultadoMultiplo {
    bool feito = false;
    int marcados = 0;  // rents marked paid
    int ignorados = 0; // rents of the range that already had a payment date
    QStringList
        alterados; // rents changed by another station meanwhile, left alone ("vencimento 10/07/2025 (parcela 3)")
};

ResultadoMultiplo pagamentoMultiplo(TdmDados& dm, int imovel);

} // namespace alugueis

-- The handover to the accounting packages: the customers' accounts of each company, the documents and movements still
-- to pass, their entries, and the stored layouts that turn an entry into a package's lines. See docs/ledger.md.

-- A customer's account in the books of one company. MODIFICAT is '1' until the package has been given the account as
-- it now stands.
create table s_empreses_pac (
    empregistre integer not null references s_empreses,
    pacregistre integer not null references s_pacients,
    compte_txt  varchar(12) not null,
    modificat   char(1) default '1' not null check (modificat in ('0', '1')),
    primary key (empregistre, pacregistre)
);

create index s_empreses_pac_compte on s_empreses_pac (empregistre, compte_txt);

-- A merged patient's accounts pass to the destination, which keeps its own where both have one.
insert into fusio_taules (taula, regla) values ('S_EMPRESES_PAC', 'UNICA');

-- Locked by every run that writes export marks or numbers, so that runs follow one another.
create table accounting_export_lock (
    id smallint not null primary key
);

insert into accounting_export_lock (id) values (1);

-- What is still to export has no export number: the lists of the export read them up to a date.
create index carregs_exportacio on carregs (exporta_num, fradata);
create index cobraments_exportacio on cobraments (exporta_num, cobdata);

-- Whom a patient's documents are made out to: the guardian when the clinic and the record ask for it, as printed.
create function document_customer (patient integer) returns integer
as
declare customer integer;
begin
    select iif(s.tutores_facturar = '1' and p.pacfratutor = '1' and p.pactutor > 0, p.pactutor, p.pacregistre)
    from s_pacients p
    left join parametres s on s.terminal = 1
    where p.pacregistre = :patient
    into customer;
    return customer;
end;

-- "430" and the history number, zero-padded to the company's digits.
create function customer_account_text (history integer, digits smallint) returns varchar(12)
as
declare number varchar(11);
begin
    number = history;
    return '430' || iif(char_length(number) >= minvalue(digits, 9), number, lpad(number, minvalue(digits, 9), '0'));
end;

-- An account of the company's books: the one stored for the method, bank or tariff, else the group's root padded with
-- zeros to the length of the customers' accounts.
create function company_account (stored varchar(15), root varchar(3), company integer) returns varchar(15)
as
declare digits smallint;
begin
    if (coalesce(trim(stored), '') <> '') then
        return trim(stored);
    select coalesce(digits_conta, 8) from s_empreses where empregistre = :company into digits;
    return rpad(root, 3 + minvalue(coalesce(digits, 8), 9), '0');
end;

-- Gives the customer an account in the company's books when it has none. A provisional patient gets none.
create procedure ensure_customer_account (customer integer, company integer)
as
declare history integer;
declare digits smallint;
begin
    if (customer is null or customer <= 0 or company is null
        or exists (select 1 from s_empreses_pac where empregistre = :company and pacregistre = :customer)) then
        exit;
    select pachistorian from s_pacients where pacregistre = :customer into history;
    if (coalesce(history, 0) <= 0) then
        exit;
    select coalesce(digits_conta, 8) from s_empreses where empregistre = :company into digits;
    insert into s_empreses_pac (empregistre, pacregistre, compte_txt)
    values (:company, :customer, customer_account_text(:history, :digits));
    -- another workstation gave it the same account meanwhile
    when gdscode unique_key_violation do
        exit;
end;

-- An invoice or a credit document gives its customer an account; the patient merge, which only moves documents,
-- gives none.
create trigger carregs_customer_account for carregs after insert or update position 20
as
begin
    if (new.mutua = 0 and (new.fraregistre > 0 or new.abono > 0)
        and (inserting or new.fraregistre is distinct from old.fraregistre or new.abono is distinct from old.abono
             or new.empregistre is distinct from old.empregistre)) then
        execute procedure ensure_customer_account(document_customer(new.pacregistre), new.empregistre);
end;

-- So does money collected for a document.
create trigger cobraments_carregs_account for cobraments_carregs after insert position 20
as
declare patient integer;
declare company integer;
begin
    select pacregistre, empregistre from carregs where carregistre = new.carregistre and mutua = 0
    into patient, company;
    if (patient is not null) then
        execute procedure ensure_customer_account(document_customer(:patient), :company);
end;

-- The package must be told again of an account whose holder's particulars change; a provisional patient who gets
-- a history number gets the accounts of the companies that invoiced him.
create trigger s_pacients_customer_account for s_pacients after update position 20
as
declare company integer;
begin
    if (new.pacnomcomplert is distinct from old.pacnomcomplert or new.pacnif is distinct from old.pacnif
        or new.pacadreca is distinct from old.pacadreca or new.paccp is distinct from old.paccp
        or new.pobregistre is distinct from old.pobregistre) then
        update s_empreses_pac set modificat = '1' where pacregistre = new.pacregistre and modificat <> '1';
    if (old.pachistorian <= 0 and new.pachistorian > 0) then
        for select distinct empregistre from carregs
            where pacregistre = new.pacregistre and mutua = 0 and (fraregistre > 0 or abono > 0)
            into company
        do execute procedure ensure_customer_account(document_customer(new.pacregistre), :company);
end;

-- An account as the packages want it: holder and address.
create procedure customer_account (patient integer, company integer)
returns (cuenta varchar(12), historia integer, nombre varchar(72), nif varchar(15), domicilio varchar(70),
         poblacion varchar(40), provincia varchar(30), codpostal varchar(5), pais varchar(2), telefono varchar(14),
         email varchar(150), modificat char(1))
as
begin
    for select a.compte_txt, p.pachistorian, p.pacnomcomplert, p.pacnif, p.pacadreca, t.pobnom, t.pobprovincia,
               coalesce(nullif(p.paccp, ''), t.pobcodipos), coalesce(nullif(c.paia2, ''), 'ES'), p.pactelefon1,
               p.pacemail, a.modificat
        from s_empreses_pac a
        join s_pacients p on p.pacregistre = a.pacregistre
        left join s_poblacions t on t.pobregistre = p.pobregistre
        left join s_paisos c on c.pairegistre = t.pairegistre
        where a.empregistre = :company and a.pacregistre = :patient
        into cuenta, historia, nombre, nif, domicilio, poblacion, provincia, codpostal, pais, telefono, email, modificat
    do suspend;
end;

-- The charges that make one document, as the export marks them: an invoice's by its own series, year and number in
-- its company; a credit document that is on no invoice by its credit series, year and number.
create procedure export_document_charges (charge integer)
returns (carregistre integer)
as
declare company integer;
declare invoice integer;
declare series integer;
declare fiscal_year smallint;
declare credit integer;
declare credit_series integer;
declare credit_year smallint;
begin
    select empregistre, fraregistre, serie, exercici, abono, credit_series, credit_year from carregs
    where carregistre = :charge
    into company, invoice, series, fiscal_year, credit, credit_series, credit_year;
    if (invoice > 0) then
        for select c.carregistre from carregs c
            where c.serie = :series and c.exercici = :fiscal_year and c.fraregistre = :invoice
              and c.empregistre is not distinct from :company and c.mutua = 0
            order by c.carregistre + 0  -- sorts the few found; walking the key's index in order would read it all
            into carregistre
        do suspend;
    else if (credit > 0) then
        for select c.carregistre from carregs c
            where c.credit_series = :credit_series and c.credit_year = :credit_year and c.abono = :credit
              and c.fraregistre = 0 and c.empregistre is not distinct from :company and c.mutua = 0
            order by c.carregistre + 0
            into carregistre
        do suspend;
end;

-- Marks every charge of one document as gone into that file under that entry and export number; MARKED is how many,
-- 0 when the document has been exported meanwhile.
create procedure mark_exported_document (charge integer, arxiu varchar(250), entry integer, number integer,
                                         usr integer, day_ date)
returns (marked integer)
as
declare member integer;
begin
    marked = 0;
    for select carregistre from export_document_charges(:charge) into member do
    begin
        update carregs set exporta_arxiu = :arxiu, exporta_num = :number, exporta_data = :day_, exporta_usr = :usr,
                           conta = :entry
        where carregistre = :member and coalesce(exporta_arxiu, '') = '';
        marked = marked + row_count;
    end
end;

-- One document as the export reads it, headed by its first charge and made out as it is printed. ERROR is 1 when the
-- customer has no account (a provisional patient).
create procedure export_document (charge integer)
returns (cargo integer, factura varchar(20), nombre varchar(72), cif varchar(15), c_postal varchar(10),
         historia integer, tutor integer, base_exenta numeric(15, 2), base numeric(15, 2), cuota_iva numeric(15, 2),
         total numeric(15, 2), cuenta varchar(12), empregistre integer, empresa varchar(40), error smallint,
         cuenta_pac varchar(12), fecha date, cliente integer)
as
declare patient integer;
declare tariff integer;
begin
    select min(c.carregistre), max(c.empregistre), max(c.pacregistre), max(c.trfregistre), max(c.fradata),
           sum(c.base_exenta), sum(c.total_base), sum(c.total_iva), sum(c.total)
    from export_document_charges(:charge) d
    join carregs c on c.carregistre = d.carregistre
    into cargo, empregistre, patient, tariff, fecha, base_exenta, base, cuota_iva, total;
    if (cargo is null) then
        exit;
    select codi from carregs where carregistre = :cargo into factura;
    cliente = document_customer(patient);
    select p.pachistorian, iif(:cliente <> :patient, :cliente, 0), c.pacnomcomplert, c.pacnif,
           coalesce(nullif(c.paccp, ''), t.pobcodipos)
    from s_pacients p
    left join s_pacients c on c.pacregistre = :cliente
    left join s_poblacions t on t.pobregistre = c.pobregistre
    where p.pacregistre = :patient
    into historia, tutor, nombre, cif, c_postal;
    select left(empnom, 40) from s_empreses where empregistre = :empregistre into empresa;
    cuenta = company_account(null, '705', empregistre);
    select company_account(cuenta, '705', :empregistre) from tarifes where trfregistre = :tariff into cuenta;
    select compte_txt from s_empreses_pac where empregistre = :empregistre and pacregistre = :cliente
    into cuenta_pac;
    error = iif(cuenta_pac is null, 1, 0);
    suspend;
end;

-- The invoices, credit documents and invoiced advances of the companies up to the date that no export file holds,
-- one row each (see export_document). TIPUS is kept for the callers; every kind is given.
create procedure exportar_facturas (data date, tipus varchar(1), empresa_i integer, empresa_f integer)
returns (cargo integer, factura varchar(20), nombre varchar(72), cif varchar(15), c_postal varchar(10),
         historia integer, tutor integer, base_exenta numeric(15, 2), base numeric(15, 2), cuota_iva numeric(15, 2),
         total numeric(15, 2), cuenta varchar(12), empregistre integer, empresa varchar(40), error smallint,
         cuenta_pac varchar(12), fecha date, cliente integer)
as
declare first_charge integer;
begin
    for select min(c.carregistre)
        from carregs c
        where c.exporta_num is null and c.fradata <= :data and c.empregistre between :empresa_i and :empresa_f
          and c.mutua = 0 and c.carregistre > 0 and (c.fraregistre > 0 or c.abono > 0)
          and coalesce(c.exporta_arxiu, '') = ''
        group by c.empregistre, iif(c.fraregistre > 0, c.serie, c.credit_series),
                 iif(c.fraregistre > 0, c.exercici, c.credit_year), iif(c.fraregistre > 0, c.fraregistre, -c.abono)
        into first_charge
    do
        for select cargo, factura, nombre, cif, c_postal, historia, tutor, base_exenta, base, cuota_iva, total, cuenta,
                   empregistre, empresa, error, cuenta_pac, fecha, cliente
            from export_document(:first_charge)
            into cargo, factura, nombre, cif, c_postal, historia, tutor, base_exenta, base, cuota_iva, total, cuenta,
                 empregistre, empresa, error, cuenta_pac, fecha, cliente
        do suspend;
end;

-- The company whose document a movement pays: that of the first document it goes to.
create function movement_company (movement integer) returns integer
as
declare company integer;
begin
    select first 1 c.empregistre from cobraments_carregs l join carregs c on c.carregistre = l.carregistre
    where l.cobregistre = :movement order by l.carregistre
    into company;
    if (company is null) then
        select c.empregistre from cobraments m join carregs c on c.carregistre = m.carregistre
        where m.cobregistre = :movement and m.carregistre > 0
        into company;
    return company;
end;

-- One movement of money as the export reads it. ERROR is 1 when the customer has no account.
create procedure export_movement (movement integer)
returns (cobregistre integer, empresa varchar(40), fecha date, factura varchar(30), historia integer,
         paciente varchar(72), total numeric(15, 2), forma_pago varchar(40), banco varchar(60), error smallint,
         empregistre integer, cuenta_pac varchar(12), cuenta varchar(15))
as
declare patient integer;
declare customer integer;
declare method_account varchar(15);
declare bank integer;
declare bank_account varchar(10);
begin
    select m.cobregistre, m.cobdata, m.pacregistre, m.total, f.nombre, f.cuenta, f.banregistre, b.descripcio, b.cuenta,
           movement_company(m.cobregistre),
           coalesce(nullif(m.fracodi, ''),
                    (select codi from carregs where carregistre = m.carregistre and m.carregistre > 0))
    from cobraments m
    left join formas_pago f on f.forma_pago = m.forma_pago
    left join bancs b on b.banregistre = f.banregistre
    where m.cobregistre = :movement
    into cobregistre, fecha, patient, total, forma_pago, method_account, bank, banco, bank_account, empregistre, factura;
    if (cobregistre is null) then
        exit;
    customer = document_customer(patient);
    select p.pachistorian, c.pacnomcomplert
    from s_pacients p left join s_pacients c on c.pacregistre = :customer
    where p.pacregistre = :patient
    into historia, paciente;
    select left(empnom, 40) from s_empreses where empregistre = :empregistre into empresa;
    cuenta = company_account(coalesce(nullif(trim(method_account), ''), bank_account), iif(bank > 0, '572', '570'),
                             empregistre);
    select compte_txt from s_empreses_pac where empregistre = :empregistre and pacregistre = :customer
    into cuenta_pac;
    error = iif(cuenta_pac is null, 1, 0);
    suspend;
end;

-- The movements of money of the companies up to the date that no export file holds (see export_movement). Draws on
-- the deposit, returns into it and transfers move no money and are left out.
create procedure exportar_cobros (data date, empresa_i integer, empresa_f integer)
returns (cobregistre integer, empresa varchar(40), fecha date, factura varchar(30), historia integer,
         paciente varchar(72), total numeric(15, 2), forma_pago varchar(40), banco varchar(60), error smallint,
         empregistre integer, cuenta_pac varchar(12), cuenta varchar(15))
as
declare movement integer;
begin
    for select m.cobregistre
        from cobraments m
        join formas_pago f on f.forma_pago = m.forma_pago
        where m.exporta_num is null and m.cobdata <= :data and m.cobregistre > 0 and m.total <> 0
          and coalesce(m.exporta_arxiu, '') = '' and coalesce(f.sistema, 0) = 0 and f.deposito <> '1'
          and movement_company(m.cobregistre) between :empresa_i and :empresa_f
        into movement
    do
        for select cobregistre, empresa, fecha, factura, historia, paciente, total, forma_pago, banco, error,
                   empregistre, cuenta_pac, cuenta
            from export_movement(:movement)
            into cobregistre, empresa, fecha, factura, historia, paciente, total, forma_pago, banco, error, empregistre,
                 cuenta_pac, cuenta
        do suspend;
end;

-- The lines of an invoice's or credit document's entry, which balance: the customer owes the total, the output tax
-- of each rate and the income account take it. A credit's amounts are negative.
create procedure invoice_entry (charge integer)
returns (orden smallint, fecha date, cuenta varchar(15), contrapartida varchar(15), debe numeric(15, 2),
         haber numeric(15, 2), concepto varchar(40), factura varchar(20), numero integer, base numeric(15, 2),
         tipo_iva numeric(9, 2), cuota numeric(15, 2), nif varchar(15), nombre varchar(72))
as
declare company integer;
declare customer_account varchar(12);
declare income_account varchar(15);
declare total numeric(15, 2);
declare taxed numeric(15, 2) = 0;
declare taxed_base numeric(15, 2) = 0;
begin
    select f.cargo, f.factura, f.fecha, f.total, f.cuenta_pac, f.cuenta, f.cif, f.nombre, f.empregistre,
           iif(c.fraregistre > 0, c.fraregistre, c.abono)
    from export_document(:charge) f
    join carregs c on c.carregistre = f.cargo
    into charge, factura, fecha, total, customer_account, income_account, nif, nombre, company, numero;
    if (charge is null) then
        exit;
    concepto = left(traduccion(iif(total < 0, 'ASIENTO_ABONO', 'ASIENTO_FACTURA')) || ' ' || factura || ' '
                    || coalesce(nombre, ''), 40);

    orden = 1;
    cuenta = customer_account;
    contrapartida = income_account;
    debe = total;
    haber = 0;
    base = null;
    tipo_iva = null;
    cuota = null;
    suspend;

    for select l.ivapercent, sum(l.base_imp), sum(l.ivaimport)
        from export_document_charges(:charge) d
        join dame_lineas_visita_cargo(d.carregistre) l on true
        group by l.ivapercent
        having sum(l.ivaimport) <> 0
        into tipo_iva, base, cuota
    do
    begin
        orden = orden + 1;
        cuenta = company_account(null, '477', company);
        contrapartida = customer_account;
        debe = 0;
        haber = cuota;
        taxed = taxed + cuota;
        taxed_base = taxed_base + base;
        suspend;
    end

    orden = orden + 1;
    cuenta = income_account;
    contrapartida = customer_account;
    debe = 0;
    haber = total - taxed;
    base = total - taxed;
    tipo_iva = 0;
    cuota = 0;
    suspend;
end;

-- The two lines of a movement's entry: the cash or bank account receives what the customer pays.
create procedure collection_entry (movement integer)
returns (orden smallint, fecha date, cuenta varchar(15), contrapartida varchar(15), debe numeric(15, 2),
         haber numeric(15, 2), concepto varchar(40), factura varchar(30), nif varchar(15), nombre varchar(72))
as
declare customer_account varchar(12);
declare money_account varchar(15);
declare total numeric(15, 2);
begin
    select m.fecha, m.factura, m.total, m.cuenta_pac, m.cuenta, m.paciente
    from export_movement(:movement) m
    into fecha, factura, total, customer_account, money_account, nombre;
    if (fecha is null) then
        exit;
    concepto = left(traduccion('ASIENTO_COBRO') || ' ' || coalesce(factura || ' ', '') || coalesce(nombre, ''), 40);
    orden = 1;
    cuenta = money_account;
    contrapartida = customer_account;
    debe = total;
    haber = 0;
    suspend;
    orden = 2;
    cuenta = customer_account;
    contrapartida = money_account;
    debe = 0;
    haber = total;
    suspend;
end;

-- The register of output tax of one document: a row for each rate, and one for what bears none.
create procedure invoice_tax_lines (charge integer)
returns (fecha date, factura varchar(20), numero integer, cuenta_cliente varchar(15), nombre varchar(72),
         nif varchar(15), base numeric(15, 2), tipo_iva numeric(9, 2), cuota numeric(15, 2), total numeric(15, 2))
as
declare document_total numeric(15, 2);
declare accounted numeric(15, 2) = 0;
begin
    for select fecha, factura, numero, contrapartida, nombre, nif, base, tipo_iva, cuota, debe
        from invoice_entry(:charge)
        order by orden
        into fecha, factura, numero, cuenta_cliente, nombre, nif, base, tipo_iva, cuota, total
    do
    begin
        if (document_total is null) then
            document_total = total;
        else if (cuota <> 0) then
        begin
            total = base + cuota;
            accounted = accounted + total;
            suspend;
        end
    end
    if (document_total is not null and document_total <> accounted) then
    begin
        base = document_total - accounted;
        tipo_iva = 0;
        cuota = 0;
        total = base;
        suspend;
    end
end;

-- Text fields of the comma-separated layouts: quoted, cut, a quote doubled; dates as yyyymmdd.
create function csv_text (text varchar(250), maximum integer) returns varchar(520)
as
begin
    return '"' || replace(left(coalesce(text, ''), maximum), '"', '""') || '"';
end;

create function csv_date (moment date) returns varchar(8)
as
begin
    return extract(year from moment) || lpad(extract(month from moment), 2, '0')
           || lpad(extract(day from moment), 2, '0');
end;

-- The stored layouts. ContaPlus: a subaccount's fields and a diary line's, in the package's import order, amounts
-- in euros. Conta Sol: the columns of its CLI, MAE, APU and IVR sheets, in the order of its templates.
insert into s_blocks (nom, texte) values ('CONTAPLUS_SUBCOMPTES', '
select csv_text(a.cuenta, 12) || '','' || csv_text(a.nombre, 40) || '','' || csv_text(a.nif, 15) || '',''
       || csv_text(a.domicilio, 35) || '','' || csv_text(a.poblacion, 25) || '','' || csv_text(a.provincia, 20)
       || '','' || csv_text(a.codpostal, 5) || '',"F","","F","F","",""'' as apunte
from customer_account(:pacregistre, :empresa) a
where a.modificat = ''1''');

insert into s_blocks (nom, texte) values ('CONTAPLUS_FRAS', '
select cast(:assentament as integer) || '','' || csv_date(e.fecha) || '','' || csv_text(e.cuenta, 12) || '',''
       || csv_text(e.contrapartida, 12) || '',0,'' || csv_text(e.concepto, 25) || '',0,'' || e.numero || '',0,''
       || coalesce(e.tipo_iva, 0) || '',0,'' || csv_text(e.factura, 20) || '',"","","",0,"",0,0,0,0,"","","",""''
       || '',0,"2",'' || e.debe || '','' || e.haber || '','' || iif(coalesce(e.cuota, 0) <> 0, e.base, 0)
       || '',"F",""'' as apunte
from invoice_entry(:carrec) e
order by e.orden');

insert into s_blocks (nom, texte) values ('CONTAPLUS_COBROS', '
select cast(:assentament as integer) || '','' || csv_date(e.fecha) || '','' || csv_text(e.cuenta, 12) || '',''
       || csv_text(e.contrapartida, 12) || '',0,'' || csv_text(e.concepto, 25) || '',0,0,0,0,0,''
       || csv_text(e.factura, 20) || '',"","","",0,"",0,0,0,0,"","","","",0,"2",'' || e.debe || '','' || e.haber
       || '',0,"F",""'' as apunte
from collection_entry(:cobregistre) e
order by e.orden');

insert into s_blocks (nom, texte) values ('CONTASOL_CLIENTS', '
select a.historia as codigo, a.nombre as nombre_fiscal, a.nombre as nombre_comercial, a.domicilio, a.poblacion,
       a.codpostal, a.provincia, a.nif, a.telefono, a.email, a.cuenta
from customer_account(:pacregistre, :empresa) a
where a.modificat = ''1''');

insert into s_blocks (nom, texte) values ('CONTASOL_COMPTES', '
select a.cuenta, left(a.nombre, 50) as descripcion, a.nif
from customer_account(:pacregistre, :empresa) a
where a.modificat = ''1''');

insert into s_blocks (nom, texte) values ('CONTASOL_FACTURES', '
select 1 as diario, e.fecha, cast(:asiento as integer) as asiento, e.orden, e.cuenta, 0 as pesetas,
       left(e.concepto, 40) as concepto, e.factura as documento, e.debe, e.haber, ''E'' as moneda
from invoice_entry(:carrec) e
order by e.orden');

insert into s_blocks (nom, texte) values ('CONTASOL_IVA_R', '
select 1 as libro, t.fecha, t.factura, t.cuenta_cliente as cuenta, t.nombre, t.nif, t.base, t.tipo_iva, t.cuota,
       0 as tipo_re, 0 as cuota_re, t.total
from invoice_tax_lines(:carrec) t');

insert into s_blocks (nom, texte) values ('CONTASOL_COBROS', '
select 1 as diario, e.fecha, cast(:asiento as integer) as asiento, e.orden, e.cuenta, 0 as pesetas,
       left(e.concepto, 40) as concepto, e.factura as documento, e.debe, e.haber, ''E'' as moneda
from collection_entry(:cobregistre) e
order by e.orden');

-- The concepts of the entries, in the session's language.
execute procedure traduccion_alta('ASIENTO_ABONO', 'Abono', 'Abonament');
execute procedure traduccion_alta('ASIENTO_FACTURA', 'N/Fra.', 'N/Fra.');
execute procedure traduccion_alta('ASIENTO_COBRO', 'Cobro', 'Cobrament');

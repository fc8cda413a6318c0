-- Invoices and pro-formas issued to insurers. Their lines are rows of visites_tractaments: a line is on the invoice
-- named by factura_mutua and on the pro-forma named by pfraregistre; an invoice made from a pro-forma is the same row.
--
-- Whoever writes an insurer's documents or collections locks the insurer first (lock_insurer), then the series.

create sequence c_factures_mutua;

create exception e_insurer_invoice_collected 'La factura tiene cobros, debes eliminarlos antes';
create exception e_insurer_document_gone 'Otro usuario ha modificado o eliminado este documento';
create exception e_not_a_proforma 'El documento no es una pro-forma';
create exception e_not_a_regularisation 'El documento no es una factura de regularización';

create table tarifes_factures (
    frmregistre      integer not null primary key,
    trfregistre      integer default 0 not null references tarifes,
    empregistre      integer default 1 not null references s_empreses,
    -- Derived from proforma: 4 while it is 1. Else 0 made by a run, 1 manual, 2 rectifying, 3 regularisation.
    tipus            integer default 0 not null,  -- named in s_estados
    frmdata          timestamp,
    frmnumero        integer,  -- null while it is only a pro-forma
    frmnumerotxt     varchar(12),  -- derived
    serie            integer,
    exercici         integer,  -- derived: the year of frmdata
    mes              integer,
    periode_ini      timestamp,
    periode_fin      timestamp,
    epiregistre      integer default 0,
    proforma         smallint default 0,
    pfradata         timestamp,
    pfranumero       integer default 0,
    pfranumerotxt    varchar(12),  -- derived
    frmmanual        smallint default 0,
    rectificativa    smallint default 0,
    regularitzacio   integer default 0,  -- the invoice that regularises this one

    -- Derived from the lines.
    frmimport        d_money,
    frmtotal_base    d_money,
    frmtotal_iva     d_money,
    frmirpf_p        d_money,  -- the insurer's withholding when the document was made
    frmirpf_import   d_money,
    frmimport_net    d_money,
    frmtotal         d_money,

    frmimport_cobrat d_money,
    cobrat           smallint default 0,
    capitatiu        smallint default 0,
    conta            integer default 0,
    venciment        date
);

create index tarifes_factures_numero on tarifes_factures (serie, exercici, frmnumero);
-- A number is given once in its series and year. Pro-formas have none, so that they all may be null here.
create unique index tarifes_factures_numero_unic on tarifes_factures
computed by (iif(frmnumero is null, null, coalesce(serie, -1) || '/' || coalesce(exercici, 0) || '/' || frmnumero));
create index tarifes_factures_data on tarifes_factures (frmdata);
create index tarifes_factures_insurer on tarifes_factures (trfregistre, tipus);
create index tarifes_factures_regularitzacio on tarifes_factures (regularitzacio);

create index visites_tractaments_proforma on visites_tractaments (pfraregistre);
create index visites_tractaments_carrec_mut on visites_tractaments (carregistre_mutua);

-- The last pro-forma number of each year. Its row is locked by whoever gives the next one.
create table insurer_proforma_counters (
    exercici integer not null primary key,
    last_number integer default 0 not null
);

create procedure lock_insurer (insurer integer)
as
declare found integer;
begin
    select trfregistre from tarifes where trfregistre = :insurer with lock into :found;
end;

-- The next pro-forma number of the year, taken under the year's lock.
create function take_proforma_number (fiscal_year integer) returns integer
as
declare taken integer;
begin
    if (not exists(select 1 from insurer_proforma_counters where exercici = :fiscal_year)) then
    begin
        insert into insurer_proforma_counters (exercici) values (:fiscal_year);
        when gdscode unique_key_violation do
            taken = 0;  -- another workstation has just opened the year
    end
    update insurer_proforma_counters set last_number = last_number + 1 where exercici = :fiscal_year
    returning last_number into :taken;
    return taken;
end;

-- '01-00012': the series and the number.
create function insurer_number_text (series integer, number integer) returns varchar(12)
as
begin
    return left(padded(coalesce(series, 0), 2) || '-' || padded(number, 5), 12);
end;

create function insurer_number_used (document integer, number integer, fiscal_year integer, series integer)
returns boolean
as
begin
    return exists(select 1 from tarifes_factures
                  where serie = :series and exercici = :fiscal_year and frmnumero = :number
                    and frmregistre <> :document);
end;

-- Locks the series and gives the number to write: `wanted` if above 0, which must be free; else the next one.
create function take_insurer_number (wanted integer, fiscal_year integer, series integer) returns integer
as
begin
    execute procedure lock_series(series, fiscal_year);
    if (coalesce(wanted, 0) <= 0) then
        return (select registre from alta_factura_m(null, null, :fiscal_year, :series));
    if (insurer_number_used(0, wanted, fiscal_year, series)) then
        exception e_number_used;
    return wanted;
end;

create trigger tarifes_factures_derived for tarifes_factures before insert or update position 0 as
begin
    if (new.frmregistre is null) then
        new.frmregistre = next value for c_factures_mutua;
    if (new.frmregistre = 0) then
        exit;
    new.proforma = coalesce(new.proforma, 0);
    if (new.proforma = 1) then
        new.tipus = 4;
    else if (new.tipus = 4) then
        new.tipus = 0;
    if (new.proforma = 1) then
    begin
        new.frmnumero = null;
        if (updating and old.proforma = 0 and coalesce(old.pfranumero, 0) = 0) then
            exception e_not_a_proforma;
    end
    new.exercici = extract(year from new.frmdata);
    new.frmnumerotxt = iif(new.frmnumero is null, null, insurer_number_text(new.serie, new.frmnumero));
    new.pfranumerotxt = iif(coalesce(new.pfranumero, 0) = 0, null,
                            left('PF' || coalesce(extract(year from new.pfradata), '') || '-'
                                 || padded(new.pfranumero, 5), 12));
    if (new.frmnumero is not null
        and (inserting or new.frmnumero is distinct from old.frmnumero or new.serie is distinct from old.serie
             or new.exercici is distinct from old.exercici)
        and insurer_number_used(new.frmregistre, new.frmnumero, new.exercici, new.serie)) then
        exception e_number_used;
    if (inserting or new.trfregistre <> old.trfregistre) then
        new.frmirpf_p = coalesce((select irpf from tarifes where trfregistre = new.trfregistre), 0);
    new.regularitzacio = coalesce(new.regularitzacio, 0);
    if (new.regularitzacio <> 0 and (inserting or new.regularitzacio <> old.regularitzacio)
        and not exists(select 1 from tarifes_factures where frmregistre = new.regularitzacio and tipus = 3)) then
        exception e_not_a_regularisation;
    if (inserting) then
    begin
        new.frmimport = 0;
        new.frmtotal_base = 0;
        new.frmtotal_iva = 0;
        new.frmirpf_import = 0;
        new.frmimport_net = 0;
    end
    new.frmtotal = new.frmtotal_base + new.frmtotal_iva;
end;

-- Adds one line's amounts to a document, or takes them off it with sign -1.
create procedure add_insurer_line (document integer, sign smallint, total numeric(15, 2), base numeric(15, 2),
                                   tax numeric(15, 2), withheld numeric(15, 2), net numeric(15, 2))
as
begin
    if (coalesce(document, 0) = 0) then
        exit;
    update tarifes_factures
    set frmimport = frmimport + :sign * :total, frmtotal_base = frmtotal_base + :sign * :base,
        frmtotal_iva = frmtotal_iva + :sign * :tax, frmirpf_import = frmirpf_import + :sign * :withheld,
        frmimport_net = frmimport_net + :sign * :net
    where frmregistre = :document;
end;

-- A document's amounts follow its lines: each line counts once on every document that holds it.
create trigger visites_tractaments_documents for visites_tractaments after insert or update or delete
position 2 as
declare old_proforma integer;
declare new_proforma integer;
begin
    if (updating and new.factura_mutua = old.factura_mutua
        and coalesce(new.pfraregistre, 0) = coalesce(old.pfraregistre, 0)
        and new.total_mutua = old.total_mutua and new.base_imp_mutua is not distinct from old.base_imp_mutua
        and new.ivaimport_mutua is not distinct from old.ivaimport_mutua
        and new.irpf_mutua is not distinct from old.irpf_mutua and new.neto_mutua is not distinct from old.neto_mutua)
    then
        exit;
    if (not inserting) then
    begin
        old_proforma = nullif(coalesce(old.pfraregistre, 0), old.factura_mutua);
        execute procedure add_insurer_line(old.factura_mutua, -1, old.total_mutua, old.base_imp_mutua,
                                           old.ivaimport_mutua, old.irpf_mutua, old.neto_mutua);
        execute procedure add_insurer_line(old_proforma, -1, old.total_mutua, old.base_imp_mutua,
                                           old.ivaimport_mutua, old.irpf_mutua, old.neto_mutua);
    end
    if (not deleting) then
    begin
        new_proforma = nullif(coalesce(new.pfraregistre, 0), new.factura_mutua);
        execute procedure add_insurer_line(new.factura_mutua, 1, new.total_mutua, new.base_imp_mutua,
                                           new.ivaimport_mutua, new.irpf_mutua, new.neto_mutua);
        execute procedure add_insurer_line(new_proforma, 1, new.total_mutua, new.base_imp_mutua,
                                           new.ivaimport_mutua, new.irpf_mutua, new.neto_mutua);
    end
end;

-- A document with collections stays as it is.
create trigger tarifes_factures_guard for tarifes_factures before update or delete position 1 as
begin
    if (old.frmregistre = 0) then
        exit;
    if (deleting or (new.proforma = 1 and old.proforma = 0)) then
        if (exists(select 1 from tarifes_cobraments where frmregistre = old.frmregistre)) then
            exception e_insurer_invoice_collected;
end;

-- Turning a pro-forma into an invoice puts its lines on the invoice; "only the invoice" takes them off again.
create trigger tarifes_factures_lines for tarifes_factures after update position 0 as
begin
    if (new.proforma = 0 and old.proforma = 1) then
        update visites_tractaments set factura_mutua = new.frmregistre
        where pfraregistre = new.frmregistre and factura_mutua = 0;
    else if (new.proforma = 1 and old.proforma = 0) then
        update visites_tractaments set factura_mutua = 0 where factura_mutua = new.frmregistre;
end;

-- A run's invoice or a pro-forma gives its lines back to the forecast; a document written by hand takes its own
-- lines with it. Nothing may stay regularised by a document that is gone.
create trigger tarifes_factures_unwind for tarifes_factures after delete position 0 as
begin
    if (old.tipus in (0, 4)) then
    begin
        update visites_tractaments set factura_mutua = 0 where factura_mutua = old.frmregistre;
        update visites_tractaments set pfraregistre = 0 where pfraregistre = old.frmregistre;
    end
    else
        delete from visites_tractaments where factura_mutua = old.frmregistre;
    update tarifes_factures set regularitzacio = 0 where regularitzacio = old.frmregistre;
end;

-- Per document: the insurer, the company, what has been collected and its month as 'yyyy/mm'.
create view wfactures_mutua (frmregistre, trfregistre, trfdescripcio, empregistre, empnom, cobrado, periodo_fac) as
select f.frmregistre, f.trfregistre, t.trfdescripcio, f.empregistre, e.empnom,
       (select coalesce(sum(c.total), 0) from tarifes_cobraments c where c.frmregistre = f.frmregistre and f.tipus < 4),
       extract(year from f.frmdata) || '/' || lpad(extract(month from f.frmdata), 2, '0')
from tarifes_factures f
left join tarifes t on t.trfregistre = f.trfregistre
left join s_empreses e on e.empregistre = f.empregistre
where f.frmregistre <> 0;

execute procedure estado_alta('TARIFES_FACTURES', 0, 'Factura');
execute procedure estado_alta('TARIFES_FACTURES', 1, 'Manual');
execute procedure estado_alta('TARIFES_FACTURES', 2, 'Rectificativa');
execute procedure estado_alta('TARIFES_FACTURES', 3, 'Regularización', 'Regularització');
execute procedure estado_alta('TARIFES_FACTURES', 4, 'Pro-forma');

insert into tarifes_factures (frmregistre) values (0);

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('MUTUES_FRA_MAN', 'facturas manuales de mutuas',
        '(select f.frmregistre, f.frmnumerotxt, f.frmdata, t.trfdescripcio, f.frmimport_net from tarifes_factures f
          left join tarifes t on t.trfregistre = f.trfregistre where f.tipus between 1 and 3)',
        'FRMREGISTRE', 'FRMREGISTRE', 'FRMNUMEROTXT,FRMDATA,TRFDESCRIPCIO,FRMIMPORT_NET',
        'Factura,Fecha,Mutua,Importe', '90,80,240,90');
execute procedure consultes_en_idioma('MUTUES_FRA_MAN', 0, 'factures manuals de mútues', 'Factura,Data,Mútua,Import');

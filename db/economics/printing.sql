-- What printed invoices, tickets and receipts read.

-- The charges that are printed together with this one: all those of its invoice, or itself alone.
create procedure document_charges (charge integer)
returns (carregistre integer)
as
begin
    for select coalesce(o.carregistre, c.carregistre)
        from carregs c
        left join carregs o on c.fraregistre > 0 and o.serie = c.serie and o.exercici = c.exercici
                               and o.fraregistre = c.fraregistre
        where c.carregistre = :charge
        order by o.cardata, o.carregistre
        into :carregistre
    do suspend;
end;

-- A company as documents name it. The initial company's NIF cannot be typed in the catalogues: until it is there, it is
-- the clinic's own, from the settings.
create view issuers (empregistre, emisor, emisor_marca, emisor_nif, emisor_direccion, emisor_poblacion, emisor_contacto,
                     emisor_logo) as
select e.empregistre, coalesce(nullif(e.empraosocial, ''), e.empnom), e.empnom,
       coalesce(nullif(trim(e.empnif), ''), iif(e.sistema = 1, nullif(trim(p.nif_clinica), ''), null)), e.empadreca,
       trim(coalesce(e.empccp, '') || ' ' || coalesce(e.emppoblacio, '')
            || coalesce(' (' || nullif(nullif(e.empprovincia, ''), e.emppoblacio) || ')', '')),
       trim(coalesce(e.emptelefon1, '') || '   ' || coalesce(e.empemail, '')), e.emplogo
from s_empreses e
left join parametres p on p.terminal = 1;

-- One row: the heading and totals of the document that a charge belongs to. It is made out to the insurer on the
-- insurer's charge, and to the guardian when the clinic and the patient's record ask for it. Its title is in that
-- language, by default the session's.
create procedure printed_document (charge integer, idioma integer = null)
returns (carregistre integer, empregistre integer, titulo varchar(40), codi varchar(20), fecha date, es_factura smallint,
         rectifica varchar(20), paciente varchar(72), historia integer, cliente varchar(72), cliente_nif varchar(15),
         cliente_direccion varchar(70), cliente_poblacion varchar(100), profesional varchar(150), cabecera smallint,
         base numeric(15, 2), iva numeric(15, 2), exenta numeric(15, 2), total numeric(15, 2), cobrado numeric(15, 2),
         pendiente numeric(15, 2))
as
declare customer integer;
declare insurer integer;
declare town integer;
declare postcode varchar(5);
begin
    select c.carregistre, c.empregistre, c.codi, c.fradata, iif(c.fraregistre > 0 or c.rectifica_fra > 0, 1, 0),
           nombre_estado('CARREGS', case when c.rectifica_fra > 0 then 10 when c.fraregistre > 0 then 1
                                         else decode(c.estat, 2, 2, 3, 3, 4, 4, 5, 5, 0) end, :idioma),
           iif(c.rectifica_fra > 0,
               series_code('F', c.rectifica_fra_exercici, maxvalue(c.credit_series - 50, 0), c.rectifica_fra), null),
           p.pacnomcomplert, p.pachistorian, iif(c.prfregistre > 0, f.prfnomcomplert, null),
           iif(s.cabecera_factura = '0', 0, 1), iif(c.mutua > 0, c.trfregistre, null),
           iif(s.tutores_facturar = '1' and p.pacfratutor = '1' and p.pactutor > 0, p.pactutor, p.pacregistre)
    from carregs c
    left join s_pacients p on p.pacregistre = c.pacregistre
    left join s_professionals f on f.prfregistre = c.prfregistre
    left join parametres s on s.terminal = 1
    where c.carregistre = :charge
    into :carregistre, :empregistre, :codi, :fecha, :es_factura, :titulo, :rectifica, :paciente, :historia, :profesional,
         :cabecera, :insurer, :customer;
    if (carregistre is null) then
        exit;

    if (insurer is null) then
        select pacnomcomplert, pacnif, pacadreca, paccp, pobregistre from s_pacients where pacregistre = :customer
        into :cliente, :cliente_nif, :cliente_direccion, :postcode, :town;
    else
        select trfdescripcio, trfnif, trfadreca, trfcp, pobregistre from tarifes where trfregistre = :insurer
        into :cliente, :cliente_nif, :cliente_direccion, :postcode, :town;
    select trim(coalesce(:postcode, '') || ' ' || coalesce(pobnom, '')
                || coalesce(' (' || nullif(nullif(pobprovincia, ''), pobnom) || ')', ''))
    from s_poblacions where pobregistre = :town
    into :cliente_poblacion;

    -- On an insurer's charge, what the insurer has paid and still owes for its lines.
    select sum(c.total_base), sum(c.total_iva), sum(c.base_exenta), sum(c.total),
           sum(iif(c.mutua > 0, insurer_charge_paid(c.carregistre), c.total_cobrat)),
           sum(iif(c.mutua > 0, insurer_charge_owed(c.carregistre), c.pendent_cobrar)),
           iif(count(distinct c.prfregistre) = 1, :profesional, null)
    from document_charges(:charge) d left join carregs c on c.carregistre = d.carregistre
    into :base, :iva, :exenta, :total, :cobrado, :pendiente, :profesional;
    suspend;
end;

-- The lines of that document, each with the date of its own charge.
create procedure printed_lines (charge integer)
returns (fecha date, texte varchar(750), observacions varchar(250), unitats integer, precio numeric(15, 2),
         descuento numeric(15, 2), ivapercent numeric(9, 2), base numeric(15, 2), iva numeric(15, 2),
         importe numeric(15, 2))
as
begin
    for select c.cardata, l.texte, iif(c.estat = 4, l.observacions, null), l.unitats, l.trvimport_unitari, l.dto_import,
               l.ivapercent, l.base_imp, l.ivaimport, l.import_total
        from document_charges(:charge) d
        left join carregs c on c.carregistre = d.carregistre
        left join dame_lineas_visita_cargo(d.carregistre) l on true
        into :fecha, :texte, :observacions, :unitats, :precio, :descuento, :ivapercent, :base, :iva, :importe
    do if (unitats is not null) then
        suspend;
end;

-- What has been paid of that document, by movement.
create procedure printed_payments (charge integer)
returns (fecha date, forma varchar(40), importe numeric(15, 2))
as
begin
    for select m.cobdata, max(f.nombre), sum(l.import_parcial)
        from document_charges(:charge) d
        left join cobraments_carregs l on l.carregistre = d.carregistre
        left join cobraments m on m.cobregistre = l.cobregistre
        left join formas_pago f on f.forma_pago = m.forma_pago
        where m.cobregistre is not null
        group by m.cobdata, m.cobregistre
        into :fecha, :forma, :importe
    do suspend;
end;

-- How documents and movements are shown.

-- The entry of s_estados that names a document: its state, or 6 and 7 for the halves of a transfer, 8 for the
-- rectifying invoice of an advance, 9 for an invoiced advance and 10 for any other rectifying invoice.
create procedure donem_estat_carrec (estat integer, carregistre integer, fraregistre integer, traspas_relacio integer,
                                     rectifica_bestreta integer)
returns (estat_nou integer)
as
begin
    estat_nou = case when traspas_relacio > 0 then iif(estat = 3, 6, 7)
                     when rectifica_bestreta = 1 then 8
                     when estat = 3 and fraregistre > 0 then 9
                     else estat end;
    if (estat_nou = 4 and exists(select 1 from carregs where carregistre = :carregistre and rectifica_fra > 0)) then
        estat_nou = 10;
    suspend;
end;

-- The names of the methods that paid a charge.
create procedure donem_fp_carrec (carregistre integer)
returns (pagaments varchar(60))
as
declare method varchar(40);
begin
    for select distinct f.nombre
        from cobraments_carregs l
        left join cobraments m on m.cobregistre = l.cobregistre
        left join formas_pago f on f.forma_pago = m.forma_pago
        where l.carregistre = :carregistre
        into :method
    do pagaments = left(coalesce(pagaments || ', ', '') || coalesce(method, ''), 60);
    suspend;
end;

-- A document's lines: its treatments, at the insurer's prices on the insurer's charge, or else its plain lines.
create procedure dame_lineas_visita_cargo (carregistre integer)
returns (tracodi varchar(8), texte varchar(750), observacions varchar(250), unitats integer,
         trvimport_unitari numeric(15, 2), dto_percent numeric(9, 2), dto_import numeric(15, 2),
         import_total numeric(15, 2), ivapercent numeric(9, 2), base_imp numeric(15, 2), ivaimport numeric(15, 2))
as
begin
    if (coalesce(carregistre, 0) = 0) then
        exit;
    for select nullif(tracodi, '0'), texte, observacions, unitats, trvimport_unitari, dto_percent, dto_import,
               import_total, ivapercent, base_imp, ivaimport
        from visites_tractaments where carregistre = :carregistre order by trvregistre + 0
        into :tracodi, :texte, :observacions, :unitats, :trvimport_unitari, :dto_percent, :dto_import, :import_total,
             :ivapercent, :base_imp, :ivaimport
    do suspend;
    if (unitats is not null) then
        exit;

    dto_percent = 0;
    dto_import = 0;
    ivapercent = 0;
    ivaimport = 0;
    for select t.tracodi, t.texte, t.observacions, t.unitats, t.importe_mutua, t.total_mutua, t.total_mutua
        from visites v left join visites_tractaments t on t.visregistre = v.visregistre
        where v.carregistre_mutua = :carregistre and t.total_mutua <> 0 order by t.trvregistre + 0
        into :tracodi, :texte, :observacions, :unitats, :trvimport_unitari, :import_total, :base_imp
    do suspend;
    if (unitats is not null) then
        exit;

    for select concepte, unitats, import_unitari, import_total, import_total
        from carregs_lineas where carregistre = :carregistre order by clnregistre + 0
        into :texte, :unitats, :trvimport_unitari, :import_total, :base_imp
    do suspend;
end;

-- Explains the deposit. Option 0: the advance `carregistre_ini` (tipus 0), then its draws (1) and credits (2), which
-- add up to what is left. Option 1: the advances that the movement `cobregistre_ini` drew on (tipus 0).
-- Option 2: that movement (tipus -1), then the charges it paid (1). A row of tipus 0 stands for carrec_origen, a
-- higher one for carrec_pagat; cobregistre is the movement to look for on that document.
create procedure donem_detall_bestreta (opcio integer, carregistre_ini integer, cobregistre_ini integer)
returns (tipus integer, forma_pag varchar(60), data date, cobregistre integer, codi varchar(20), import numeric(15, 2),
         rectificativa integer, carrec_origen integer, carrec_pagat integer)
as
begin
    rectificativa = 0;
    carrec_origen = carregistre_ini;
    carrec_pagat = 0;
    if (opcio = 0) then
    begin
        for select 0, f.nombre, m.cobdata, m.cobregistre, l.codi, l.deposito_parcial
            from cobraments_carregs l
            left join cobraments m on m.cobregistre = l.cobregistre
            left join formas_pago f on f.forma_pago = m.forma_pago
            where l.carregistre = :carregistre_ini and l.deposito_parcial > 0
            into :tipus, :forma_pag, :data, :cobregistre, :codi, :import
        do suspend;
        for select 1, f.nombre, m.cobdata, m.cobregistre, c.codi, -d.import_cobrat, d.rectificativa, d.carrec_pagat
            from cobraments_bestretes d
            left join cobraments m on m.cobregistre = d.cobregistre
            left join formas_pago f on f.forma_pago = m.forma_pago
            left join carregs c on c.carregistre = d.carrec_pagat
            where d.carrec_bestreta = :carregistre_ini order by d.cbbregistre + 0
            into :tipus, :forma_pag, :data, :cobregistre, :codi, :import, :rectificativa, :carrec_pagat
        do suspend;
        for select 2, 'RECTIFICATIVA', cardata, 0, codi, total, 0, carregistre
            from carregs where credited_advance = :carregistre_ini
            into :tipus, :forma_pag, :data, :cobregistre, :codi, :import, :rectificativa, :carrec_pagat
        do suspend;
    end
    else if (opcio = 1) then
        for select 0, (select pagaments from donem_fp_carrec(a.carregistre)), a.cardata,
                   (select min(cobregistre + 0) from cobraments_carregs where carregistre = a.carregistre), a.codi,
                   d.import_cobrat, d.rectificativa, d.carrec_bestreta, d.carrec_pagat
            from cobraments_bestretes d left join carregs a on a.carregistre = d.carrec_bestreta
            where d.cobregistre = :cobregistre_ini order by d.cbbregistre + 0
            into :tipus, :forma_pag, :data, :cobregistre, :codi, :import, :rectificativa, :carrec_origen, :carrec_pagat
        do suspend;
    else
    begin
        for select -1, f.nombre, m.cobdata, m.cobregistre, m.cobro_texto, m.total
            from cobraments m left join formas_pago f on f.forma_pago = m.forma_pago
            where m.cobregistre = :cobregistre_ini
            into :tipus, :forma_pag, :data, :cobregistre, :codi, :import
        do suspend;
        for select 1, c.cardata, c.codi, -l.import_parcial, c.carregistre
            from cobraments_carregs l left join carregs c on c.carregistre = l.carregistre
            where l.cobregistre = :cobregistre_ini order by c.cardata, c.carregistre
            into :tipus, :data, :codi, :import, :carrec_pagat
        do suspend;
    end
end;

-- The insurer's invoice that holds the lines of an insurer's charge; null while there is none.
create procedure donem_numero_fra_mutua (carregistre integer)
returns (numero_fra varchar(20))
as
begin
    select first 1 f.frmnumerotxt
    from visites v
    left join visites_tractaments t on t.visregistre = v.visregistre
    left join tarifes_factures f on f.frmregistre = t.factura_mutua
    where v.carregistre_mutua = :carregistre and f.frmnumerotxt is not null
    into :numero_fra;
    suspend;
end;

execute procedure estado_alta('CARREGS', 0, 'Cargo', 'Càrrec');
execute procedure estado_alta('CARREGS', 1, 'Factura', 'Factura');
execute procedure estado_alta('CARREGS', 2, 'Cargo a mutua', 'Càrrec a mútua');
execute procedure estado_alta('CARREGS', 3, 'Anticipo', 'Bestreta');
execute procedure estado_alta('CARREGS', 4, 'Abono', 'Abonament');
execute procedure estado_alta('CARREGS', 5, 'Reintegro', 'Reintegrament');
execute procedure estado_alta('CARREGS', 6, 'Traspaso recibido', 'Traspàs rebut');
execute procedure estado_alta('CARREGS', 7, 'Traspaso enviado', 'Traspàs enviat');
execute procedure estado_alta('CARREGS', 8, 'Rectificativa de anticipo', 'Rectificativa de bestreta');
execute procedure estado_alta('CARREGS', 9, 'Factura de anticipo', 'Factura de bestreta');
execute procedure estado_alta('CARREGS', 10, 'Factura rectificativa', 'Factura rectificativa');

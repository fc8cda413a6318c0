-- The sample clinic's treatments and tariffs: a dental catalogue, a little physiotherapy, and two insurers.

insert into moduls (modregistre, modnom, ordre) values (next value for c_moduls, 'FISIOTERAPIA', 2);

execute block
as
declare grup integer;

declare procedure grupo (nom varchar(70), modul integer, imatge integer)
returns (grup integer)
as
begin
    insert into grups_tractaments
        (grtregistre, grtnom, modregistre, peptractamentbmp, grtpeces, grtobturacio, grtpont, grtprotesis)
    values (next value for c_grups_tractaments, :nom, :modul, :imatge, iif(:imatge = 0, '0', '1'),
            iif(:imatge = 10, '1', '0'), iif(:imatge = 20, '1', '0'), iif(:imatge = 9, '1', '0'))
    returning grtregistre into grup;
end

declare procedure alta (grup integer, codi varchar(8), nom varchar(70), minuts integer, preu integer,
                        imatge integer = null)
as
begin
    insert into tractaments (tracodi, tranom, traminuts, trapvp, grtregistre, modregistre, peptractamentbmp,
                             trapeces, traobturacio, trapont, traprotesis)
    select :codi, :nom, :minuts, :preu, grtregistre, modregistre, coalesce(:imatge, peptractamentbmp),
           iif(:imatge is null, grtpeces, '1'), grtobturacio, grtpont, grtprotesis
    from grups_tractaments
    where grtregistre = :grup;
end

begin
    execute procedure grupo('DIAGNÓSTICO', 1, 0) returning_values grup;
    execute procedure alta(grup, 'PV', 'PRIMERA VISITA', 30, 0);
    execute procedure alta(grup, 'REV', 'REVISIÓN', 15, 25);
    execute procedure alta(grup, 'URG', 'VISITA DE URGENCIA', 30, 40);
    execute procedure alta(grup, 'RXP', 'RADIOGRAFÍA PERIAPICAL', 15, 12);
    execute procedure alta(grup, 'OPG', 'ORTOPANTOMOGRAFÍA', 15, 35);
    execute procedure alta(grup, 'CBCT', 'TAC DENTAL', 30, 110);

    execute procedure grupo('PREVENCIÓN E HIGIENE', 1, 0) returning_values grup;
    execute procedure alta(grup, 'HIG', 'HIGIENE DENTAL', 30, 55);
    execute procedure alta(grup, 'FLU', 'FLUORIZACIÓN', 15, 25);
    execute procedure alta(grup, 'SEL', 'SELLADO DE FISURAS', 15, 28, 8);
    execute procedure alta(grup, 'FER', 'FÉRULA DE DESCARGA', 30, 240);

    execute procedure grupo('OBTURACIONES', 1, 10) returning_values grup;
    execute procedure alta(grup, 'OBS', 'OBTURACIÓN SIMPLE', 30, 55);
    execute procedure alta(grup, 'OBC', 'OBTURACIÓN COMPUESTA', 45, 70);
    execute procedure alta(grup, 'REC', 'GRAN RECONSTRUCCIÓN', 60, 95);

    execute procedure grupo('ENDODONCIA', 1, 3) returning_values grup;
    execute procedure alta(grup, 'EN1', 'ENDODONCIA UNIRRADICULAR', 60, 160);
    execute procedure alta(grup, 'EN2', 'ENDODONCIA BIRRADICULAR', 60, 195);
    execute procedure alta(grup, 'EN3', 'ENDODONCIA MULTIRRADICULAR', 90, 240);
    execute procedure alta(grup, 'PER', 'PERNO DE FIBRA DE VIDRIO', 30, 85, 6);

    execute procedure grupo('CIRUGÍA', 1, 1) returning_values grup;
    execute procedure alta(grup, 'EXS', 'EXTRACCIÓN SIMPLE', 30, 55);
    execute procedure alta(grup, 'EXC', 'EXTRACCIÓN QUIRÚRGICA', 45, 120);
    execute procedure alta(grup, 'COR', 'EXTRACCIÓN DE CORDAL INCLUIDO', 60, 190);

    execute procedure grupo('PERIODONCIA', 1, 0) returning_values grup;
    execute procedure alta(grup, 'ESP', 'ESTUDIO PERIODONTAL', 30, 60);
    execute procedure alta(grup, 'RAR', 'RASPADO Y ALISADO (CUADRANTE)', 45, 75);
    execute procedure alta(grup, 'MAN', 'MANTENIMIENTO PERIODONTAL', 45, 80);

    execute procedure grupo('IMPLANTES', 1, 2) returning_values grup;
    execute procedure alta(grup, 'IMP', 'IMPLANTE DE TITANIO', 60, 850);
    execute procedure alta(grup, 'CSI', 'CORONA SOBRE IMPLANTE', 45, 590, 4);

    execute procedure grupo('CORONAS', 1, 5) returning_values grup;
    execute procedure alta(grup, 'CMC', 'CORONA METAL-CERÁMICA', 45, 340);
    execute procedure alta(grup, 'CZR', 'CORONA DE ZIRCONIO', 45, 480);
    execute procedure alta(grup, 'CPR', 'CORONA PROVISIONAL', 30, 60);

    execute procedure grupo('PUENTES', 1, 20) returning_values grup;
    execute procedure alta(grup, 'PMC', 'PUENTE METAL-CERÁMICA (PIEZA)', 60, 320);
    execute procedure alta(grup, 'PZR', 'PUENTE DE ZIRCONIO (PIEZA)', 60, 450);

    execute procedure grupo('PRÓTESIS REMOVIBLE', 1, 9) returning_values grup;
    execute procedure alta(grup, 'PCO', 'PRÓTESIS COMPLETA', 45, 690);
    execute procedure alta(grup, 'ESQ', 'PRÓTESIS ESQUELÉTICA', 45, 620);
    execute procedure alta(grup, 'PPA', 'PRÓTESIS PARCIAL DE RESINA', 30, 380);

    execute procedure grupo('ESTÉTICA', 1, 0) returning_values grup;
    execute procedure alta(grup, 'BLA', 'BLANQUEAMIENTO EN CLÍNICA', 60, 290);
    execute procedure alta(grup, 'CAR', 'CARILLA DE PORCELANA', 60, 460, 7);

    execute procedure grupo('ORTODONCIA', 1, 0) returning_values grup;
    execute procedure alta(grup, 'ESO', 'ESTUDIO DE ORTODONCIA', 45, 90);
    execute procedure alta(grup, 'BRK', 'APARATOLOGÍA FIJA (ARCADA)', 90, 780);
    execute procedure alta(grup, 'CTO', 'CONTROL DE ORTODONCIA', 15, 55);
    execute procedure alta(grup, 'RET', 'RETENEDOR', 30, 130);

    execute procedure grupo('FISIOTERAPIA', 2, 0) returning_values grup;
    execute procedure alta(grup, 'FVA', 'VALORACIÓN FUNCIONAL', 45, 45);
    execute procedure alta(grup, 'ATM', 'SESIÓN DE FISIOTERAPIA DE ATM', 30, 40);
    execute procedure alta(grup, 'BON5', 'BONO DE 5 SESIONES', 30, 175);
end;

update tractaments set trabonus = 1, trasessions = 5 where tracodi = 'BON5';
update tractaments set iva = 1 where tracodi in ('BLA', 'CAR');
update tractaments set ctrl_laboratori = '1', tracostmaterial = '1', traminimfac = 30
where tracodi in ('FER', 'CSI', 'CMC', 'CZR', 'PMC', 'PZR', 'PCO', 'ESQ', 'PPA', 'CAR');

-- Tariff 1 pays for basic care and agrees lower prices for the rest; tariff 2 only agrees a discount.
insert into tarifes (trfregistre, trfdescripcio, trfnif, trfadreca, trfcp, pobregistre, trftelefon1, trfemail)
values (next value for c_tarifes, 'MUTUA DEL LITORAL', 'V08123457', 'AV. DIAGONAL, 412', '08037', 1, '935550140',
        'prestaciones@litoral.example');
insert into tarifes (trfregistre, trfdescripcio, trfnif, trfadreca, trfcp, pobregistre, trftelefon1, trfemail)
values (next value for c_tarifes, 'SEGUROS ALTAMAR', 'A08765430', 'C/ BALMES, 96', '08008', 1, '935550177',
        'dental@altamar.example');

-- Both insurers are billed under one agreement group.
insert into tarifes_grups (trgregistre, trggrup, trgdescripcio, trgobservacions, trgimport_minim)
values (1, 'ASEG', 'ASEGURADORAS CONCERTADAS', 'Convenio anual con las aseguradoras de la zona.', 30);
update tarifes set trgregistre = 1 where trfregistre in (1, 2);

execute procedure inicialitza_preus(1);
execute procedure aplica_descuento(1, 20);
execute procedure inicialitza_preus(2);
execute procedure aplica_descuento(2, 15);

update tarifes_tractament
set facturar_mutua = '1', import_mutua = preu * 0.75, preu = 0, codi_mutua = 'D' || lpad(traregistre, 3, '0')
where trfregistre = 1
  and traregistre in (select traregistre from tractaments where tracodi in ('REV', 'URG', 'RXP', 'OPG', 'HIG', 'EXS'));
